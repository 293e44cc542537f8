#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The engine's key-value settings store, kept in one JSON file of the application's folder.
//
// Every value keeps the type it was written with: a getter of another type answers its default.
// The file is loaded at construction; a damaged or unreadable file is reported through the log
// callback, moved aside as "<file>.damaged" and the store starts empty. Save() writes atomically
// (temporary file + rename); the destructor saves when something changed. Safe from any thread.
class StoredSettings {
 public:
  using LogCallback = std::function<void(const std::string& message)>;

  // Without a log callback the messages go to stderr.
  explicit StoredSettings(std::filesystem::path file, LogCallback log = {});
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  void SetLogger(LogCallback log);

  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetFloat(const std::string& key, float value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  // Writes the store to its file when it changed since the last successful write. Returns false
  // (and logs) when the write failed; the store then stays modified and a later Save tries again.
  bool Save();

  const std::filesystem::path& path() const { return file_; }
  bool dirty() const;

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Report(const std::string& message) const;
  void Set(const std::string& key, Value value);

  const std::filesystem::path file_;
  mutable std::mutex mutex_;      // guards values_, dirty_, log_
  std::mutex saveMutex_;          // keeps whole writes in order
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  LogCallback log_;
};

}  // namespace engine
