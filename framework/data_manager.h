#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/json_records.h"

namespace Kestrova::DataManager {

// The game's records as JSON files, one per record type and key, under "Data" of the persistent
// data folder; defaults ship in the streaming-assets folder. A record type is a described record
// with its short class name as `static constexpr const char* kClassName`. A type or key that is not a
// plain name (empty, ".", "..", or holding a separator) is refused, so no record lands outside its
// folder. Records are written whole through DurableFile. Main thread.
class DataManager {
 public:
  static constexpr const char* DATA_LOCATION = "Data";
  static constexpr const char* JSON_EXTENSION = "json";

  // Writes the record under "Data/<class>/<key>.json" of the persistent data folder; in the
  // Windows and macOS editors it becomes the default record instead. Failures, and a key that is not
  // a plain name, are logged.
  template <class T>
  static void SaveData(const std::string& key, const T& record) {
    if (!IsRecordName(T::kClassName, key)) {
      LogError("DataManager.SaveData - not a record name: " + key);
      return;
    }
    try {
      WriteText(SaveTarget(T::kClassName, key), JsonRecords::ToText(record));
    } catch (const std::exception& e) {
      LogError(std::string("DataManager.SaveData - ") + e.what());
    }
  }

  // The saved record of type T under `key`, else its default record, else none (with a warning).
  template <class T>
  static std::optional<T> LoadData(const std::string& key) {
    if (!IsRecordName(T::kClassName, key)) {
      LogWarning("DataManager.LoadData - not a record name: " + key);
      return std::nullopt;
    }
    if (auto text = ReadText(SavedPath(T::kClassName, key))) {
      if (auto record = JsonRecords::FromText<T>(*text)) return record;
    } else if (auto fallback = TryLoadDefault(T::kClassName, key); fallback && !fallback->empty()) {
      if (auto record = JsonRecords::FromText<T>(*fallback)) return record;
    }
    LogWarning("DataManager.LoadData::Cannot load data for <" + key + "> from <" + T::kClassName + ">!");
    return std::nullopt;
  }

  // The default record's text, read at once; none when there is none for this platform, or (with
  // an error line) when it cannot be read.
  static std::optional<std::string> TryLoadDefault(const std::string& type, const std::string& key);

  // "<persistent>/Data/<type>/<key>.json" and "<streaming assets>/<type>/<key>.json".
  static std::filesystem::path SavedPath(const std::string& type, const std::string& key);
  static std::filesystem::path DefaultPath(const std::string& type, const std::string& key);

 private:
  // Both are plain names.
  static bool IsRecordName(const std::string& type, const std::string& key);
  static std::filesystem::path SaveTarget(const std::string& type, const std::string& key);
  static std::optional<std::string> ReadText(const std::filesystem::path& file);
  static void WriteText(const std::filesystem::path& file, const std::string& text);
  static void LogError(const std::string& message);
  static void LogWarning(const std::string& message);
};

}  // namespace Kestrova::DataManager
