#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/saved_data_files.h"

namespace engine {
class Engine;
}

namespace Kestrova {

// The player's key-value store. Lives in memory, mirrors every write into the engine's stored
// settings, and saves itself as a whole to "saved_data.json" of the persistent data folder (through
// a temporary file, keeping a backup) on a worker, so that a save never blocks a frame. Static;
// main thread, except where noted.
class SavedData {
 public:
  using Dictionary = SavedDataFiles::Dictionary;

  static constexpr const char* SAVED_DATA_FILE = SavedDataFiles::SAVED_DATA_FILE;
  static constexpr const char* SAVED_DATA_FILE_TEMP = SavedDataFiles::SAVED_DATA_FILE_TEMP;
  static constexpr const char* SAVED_DATA_FILE_BACKUP = SavedDataFiles::SAVED_DATA_FILE_BACKUP;
  static constexpr int ERROR_LIMIT = 5;

  static constexpr const char* kDataPathKey = "android_persistentDataPath";
  static constexpr const char* kHasBackupKey = "PlayerPref_has_backup";
  static constexpr const char* kRecoveredEvent = "saved_data_recovered";

  // Loads the store; a further call saves what changed since the last save, waits for the queued
  // saves, then reloads the files and counts a further session (except right after a HasKey that
  // loaded the store before the main object's start: that load is adopted).
  static void Init();

  static void SetString(const std::string& key, const std::string& val);
  static std::string GetString(const std::string& key, const std::string& default_val);
  static std::optional<std::string> GetString(const std::string& key, std::nullopt_t default_val);
  static void SetInt(const std::string& key, int val);
  // A stored text that is no integer gives the default (and a log line).
  static int GetInt(const std::string& key, int default_val);
  static void SetDouble(const std::string& key, double val);
  static double GetDouble(const std::string& key, double default_val);
  // Stores the JSON text with every double quote preceded by a backslash; GetJSON undoes it.
  static void SetJSON(const std::string& key, const std::string& val);
  static std::string GetJSON(const std::string& key, const std::string& default_val);
  static std::optional<std::string> GetJSON(const std::string& key, std::nullopt_t default_val);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);

  // Writes the store (or, with `_pairs`, that dictionary after taking the session values from it).
  // The file work is queued; returns false only when `_pairs` lacks the session values.
  static bool Save(const Dictionary* _pairs = nullptr);
  // Writes the store's three files into a sub-folder of the persistent data folder.
  static void Export(const std::string& _sub_folder);
  // Deletes the three files, every stored setting and the in-memory pairs; nothing is left to save.
  static void Clear();
  static void SetAutosaveTimeout(double _seconds) { autosave_timeout = _seconds; }
  static void SetAutosaveState(bool _enabled) { autosave_enabled = _enabled; }
  // Counts play time and runs the autosave; the main object calls it every frame.
  static void OnFrame();
  // Holds the store's writes while the data folder is copied, reset or restored under it (a
  // snapshot): the changes not saved yet and the queued saves are written first; then Save writes
  // nothing (the changes stay marked) and the file operations on the data folder wait, until
  // ReleaseWrites.
  static void HoldWrites();
  static void ReleaseWrites();
  static bool WritesHeld() { return writes_held_; }

  // The in-memory store; none until Init.
  static std::optional<Dictionary> pairs;
  static bool initialized;
  static bool first_run;
  static std::optional<std::string> player_id;
  static int session_num;
  static double total_play_time;
  static double first_launch_timestamp;
  static int first_launch_version_code;
  static int last_launch_version_code;
  static double autosave_timeout;
  static bool autosave_enabled;
  static bool has_modifications;
  static double time_since_first_modification;
  // Error events sent since the last Init; bumped from the save worker too.
  static std::atomic<int> error_counter;

  // The error event of the file routines, to the maker's API ("v3/insert/temp_event"). Safe from
  // any thread: counts the event and starts its request, at most ERROR_LIMIT per Init.
  static void SendError(engine::Engine& engine, const std::string& _message);

  // Blocks until every queued save has ended.
  static void WaitForPendingSaves();
  // Waits for the queued saves and returns to the state before the first Init.
  static void ResetForTests();

 private:
  static void Load();
  static void SetModified();
  static void SaveToFile(std::string data, const std::string& _sub_folder, bool report_failures);
  static SavedDataFiles::Reporter MakeReporter(engine::Engine& engine);
  static void SendRecoveredEvent(const std::string& cause);
  static std::optional<std::string> Find(const std::string& key);

  static bool loaded_by_has_key_;
  static bool writes_held_;
  // After failed saves (disk full, read-only folder) the autosave waits this long instead of
  // autosave_timeout: doubled by each failure up to MAX_SAVE_RETRY_DELAY, 0 after a save succeeds.
  static double save_retry_delay_;
  static constexpr double MAX_SAVE_RETRY_DELAY = 60;
  static std::atomic<int> generation_;
};

}  // namespace Kestrova
