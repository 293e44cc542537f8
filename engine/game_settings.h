#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Settings of the game read from a JSON object file of its data folder (strings, numbers, bools),
// for example the endpoint base addresses in "settings/endpoints.json". Overrides set by tests win
// over the file. A missing key, or a value of another type, gives the caller's default.
class GameSettings {
 public:
  // The endpoints file, relative to the game's data folder.
  static constexpr const char* kEndpointsFile = "settings/endpoints.json";

  // Replaces the loaded values. False (values left empty) when the file is missing or not a JSON
  // object; `error` then says why.
  bool LoadFromFile(const std::string& path, std::string* error = nullptr);
  bool LoadFromText(std::string_view json_text, std::string* error = nullptr);

  bool Has(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& default_value = {}) const;
  int GetInt(const std::string& key, int default_value = 0) const;
  double GetDouble(const std::string& key, double default_value = 0.0) const;
  bool GetBool(const std::string& key, bool default_value = false) const;

  void SetOverride(const std::string& key, nlohmann::json value);
  void ClearOverrides();

 private:
  nlohmann::json Lookup(const std::string& key) const;

  mutable std::mutex mutex_;
  nlohmann::json values_ = nlohmann::json::object();
  nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace engine
