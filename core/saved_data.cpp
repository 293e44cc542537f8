/*
 * Holds the player's values in a map and writes each change to the map and to the engine's stored
 * settings, which also serve as the fallback when the map lacks a key. Load fills the map from the
 * file, decides between a first run and a further session, and saves at once. After that a write
 * only marks the store as modified; OnFrame notices the mark and calls Save, which turns the map
 * into JSON on the calling thread and queues the file work. The worker posts its result back, and
 * a failure marks the store again. Writes need a loaded store, so Init or HasKey comes first.
 */
#include "core/saved_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "core/file_operation_queue.h"
#include "core/firebase_analytics_events.h"
#include "core/math_utils.h"
#include "core/saved_data_flush_on_exit.h"
#include "core/saved_data_save_queue.h"
#include "core/system_utils.h"
#include "core/utils/time_utils.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/http_client.h"
#include "engine/http_request_options.h"
#include "engine/log.h"
#include "engine/misuse.h"
#include "engine/number_formatter.h"
#include "engine/number_parser.h"
#include "engine/percent_encoding.h"
#include "engine/random_source.h"
#include "engine/stored_settings.h"

namespace Kestrova {

namespace fs = std::filesystem;

std::optional<SavedData::Dictionary> SavedData::pairs;
bool SavedData::initialized = false;
bool SavedData::first_run = false;
std::optional<std::string> SavedData::player_id;
int SavedData::session_num = 1;
double SavedData::total_play_time = 0;
double SavedData::first_launch_timestamp = 0;
int SavedData::first_launch_version_code = 0;
int SavedData::last_launch_version_code = 0;
double SavedData::autosave_timeout = 1;
bool SavedData::autosave_enabled = true;
bool SavedData::has_modifications = false;
double SavedData::time_since_first_modification = 0;
std::atomic<int> SavedData::error_counter{0};
bool SavedData::loaded_by_has_key_ = false;
bool SavedData::writes_held_ = false;
double SavedData::save_retry_delay_ = 0;
// Raised by every load and reset. A queued save remembers the number it started with, so its late
// result cannot change the retry state of a newer store.
std::atomic<int> SavedData::generation_{0};

namespace {

// The way out of a write before the store is loaded.
constexpr const char* kCallInitFirst = "call SavedData.Init first (the main object does at start-up)";

engine::Engine& Engine() { return engine::Engine::Current(); }
engine::StoredSettings& Mirror() { return Engine().storedSettings(); }

// The error event's address up to its message, fixed by Init on the main thread so that the save
// worker never reads the application's fields.
std::mutex error_url_mutex;
std::string error_url_prefix;

// The last save failure logged, so that a failure repeated by every retry is logged once. Only
// the save worker touches it (saves run one at a time); a reset waits for the queue first.
std::string last_save_failure;

// The search goes on behind the inserted text. When a quote becomes a backslash and a quote, the
// position moves from 0 to 2 and the new quote is not matched again. The searched text must not be
// empty, or the loop would never end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

bool ParseInt(const std::string& text, int& value) {
  return engine::NumberParser::TryParseInt(text, engine::CultureInfo::CurrentCulture(), value);
}

}  // namespace

void SavedData::Init() {
  if (loaded_by_has_key_) {
    // The store was loaded by a HasKey before the main object started: that load is this session's.
    loaded_by_has_key_ = false;
    return;
  }
  if (initialized) {
    // A deliberate reload (the snapshot restore): the writes since the last save reach the files
    // first, and no queued save lands after the reload has read them.
    if (has_modifications) Save();
    WaitForPendingSaves();
  }
  Load();
}

// Rebuilds the whole state in a fixed order: defaults, error address, folder, file, decision,
// save. The defaults come first so that nothing of an earlier session survives a reload, and the
// map must exist before the first SetInt near the end.
void SavedData::Load() {
  auto& engine = Engine();
  ++generation_;
  pairs.emplace();
  player_id.reset();
  has_modifications = false;
  time_since_first_modification = 0;
  session_num = 1;
  total_play_time = 0;
  first_launch_timestamp = 0;
  first_launch_version_code = 0;
  last_launch_version_code = 0;
  error_counter = 0;
  {
    const std::string base = engine.gameSettings().GetString("api_base_url");
    std::lock_guard<std::mutex> lock(error_url_mutex);
    error_url_prefix = base.empty() ? std::string()
                                    : base + "v3/insert/temp_event?title=test&bundle_id=" +
                                          engine::PercentEncoding::EscapeDataString(SystemUtils::GetBundleID()) +
                                          "&param1=saved_data_error_v2&param2=error_message&event_data=";
  }
  if (!error_url_prefix.empty()) engine.http();  // started here, on the main thread

  // Data folder.
  const std::string current_folder = engine.application().persistentDataPath;
  // When the recorded folder differs from the current one, the data is read from the old place.
  // The Save at the end writes to the current folder, which completes the move.
  std::string folder_to_read = current_folder;
  const std::string recorded_folder = Mirror().GetString(kDataPathKey, current_folder);
  if (recorded_folder != current_folder) {
    SendRecoveredEvent("data_path_changed");
    folder_to_read = recorded_folder;
    Mirror().SetString(kDataPathKey, current_folder);
  }

  // Load. A folder or a link in the place of a file is moved aside first: it would stop every save.
  SavedDataFiles::Tidy(folder_to_read, MakeReporter(engine));
  if (folder_to_read != current_folder) SavedDataFiles::Tidy(current_folder, MakeReporter(engine));
  const bool main_exists = fs::exists(fs::path(folder_to_read) / SAVED_DATA_FILE);
  if (main_exists) {
    for (auto& [key, value] : SavedDataFiles::GetSavedData(folder_to_read, MakeReporter(engine)).ToDictionary())
      (*pairs)[key] = std::move(value);
  }

  // Decide.
  const int running_version = SystemUtils::ConvertVersionStringToCode(engine.application().version);
  // This flag is set at the end of each load and tells a new player from one whose file is gone.
  // An empty map counts as a first run only when the flag is missing too.
  const bool has_backup = Mirror().GetString(kHasBackupKey, "0") != "0";
  if (pairs->empty() && !has_backup) {
    first_run = true;
    first_launch_timestamp = engine.clock().UtcNow().ToUnixSeconds();
    first_launch_version_code = running_version;
    last_launch_version_code = running_version;
    engine.log().Log("SavedData doesn't exist, creating new.");
    const int millisecond = engine.clock().UtcNow().Millisecond();
    // Adding 1000 and dropping the first digit pads the milliseconds to three digits: 7 gives
    // 1007, then "007". With the 13 characters drawn below, the id has 16.
    std::string id = std::to_string(1000 + millisecond).substr(1);
    for (int i = 0; i < 13; ++i) {
      const int draw = engine.random().Range(48, 84);
      // Draws of 48 to 57 are the digits as they stand. Higher ones skip the seven characters
      // between '9' and 'A': 58 becomes 65, 'A', and 83 becomes 90, 'Z'.
      id += static_cast<char>(draw < 58 ? draw : draw + 7);
    }
    player_id = id;
    Mirror().SetString(kDataPathKey, current_folder);
  } else {
    first_run = false;
    // These reads also work with an empty map, since Find then takes the values from the stored
    // settings. That is how a player with a lost or unreadable file keeps the id and the session
    // count.
    player_id = GetString("player_id", std::nullopt);
    session_num = GetInt("session_num", 0) + 1;
    total_play_time = GetInt("total_play_time", 0);
    first_launch_timestamp = GetDouble("first_launch_timestamp", 0);
    first_launch_version_code = GetInt("first_launch_version_code", 0);
    // The member keeps the version of the previous launch for this session, while the stored value
    // is replaced by the running version below.
    last_launch_version_code = GetInt("last_launch_version_code", 0);
    engine.log().Log("SavedData loaded, session_num: " + std::to_string(session_num));
    // An empty map here means that the stored settings had to stand in for the file. The event
    // tells a file that gave no pairs from one that was not there.
    if (pairs->empty()) {
      SendRecoveredEvent(main_exists ? "file_parse_failed" : "file_does_not_exist");
    } else if (!has_backup) {
      // The file has data but the stored settings were never filled, so they are given a full copy
      // to make the fallback complete.
      for (const auto& [key, value] : *pairs) Mirror().SetString(key, value);
    }
  }

  // Finish.
  SetInt("last_launch_version_code", running_version);
  Save();
  Mirror().SetString(kHasBackupKey, "1");
  initialized = true;
}

// The map wins over the stored settings. Before the first load only the stored settings can
// answer.
std::optional<std::string> SavedData::Find(const std::string& key) {
  if (pairs) {
    auto it = pairs->find(key);
    if (it != pairs->end()) return it->second;
  }
  if (Mirror().HasKey(key)) return Mirror().GetString(key);
  return std::nullopt;
}

void SavedData::SetString(const std::string& key, const std::string& val) {
  ENGINE_REFUSE_IF(!pairs, "SavedData.SetString(\"" + key + "\"): the store is not loaded yet, nothing was stored",
                   kCallInitFirst);
  (*pairs)[key] = val;
  Mirror().SetString(key, val);
  SetModified();
}

std::string SavedData::GetString(const std::string& key, const std::string& default_val) {
  return Find(key).value_or(default_val);
}

std::optional<std::string> SavedData::GetString(const std::string& key, std::nullopt_t) { return Find(key); }

void SavedData::SetInt(const std::string& key, int val) { SetString(key, std::to_string(val)); }

int SavedData::GetInt(const std::string& key, int default_val) {
  const auto text = Find(key);
  if (!text) return default_val;
  int value = 0;
  if (!ParseInt(*text, value)) {
    // Only the start of the stored text: a damaged value can be of any length.
    Engine().log().Warning("SavedData.GetInt: the value of \"" + key.substr(0, 64) +
                           "\" is not an integer: " + text->substr(0, 64));
    return default_val;
  }
  return value;
}

// Uses the round-trip format because std::to_string would keep just six decimals.
void SavedData::SetDouble(const std::string& key, double val) {
  SetString(key, engine::NumberFormatter::RoundTrip(val, engine::CultureInfo::CurrentCulture()));
}

double SavedData::GetDouble(const std::string& key, double default_val) {
  const auto text = Find(key);
  if (!text) return default_val;
  return MathUtils::ParseDouble(*text, default_val);
}

// For example, {"a":1} is stored as {\"a\":1}. A quote that already had a backslash gets a second
// one, and GetJSON takes exactly that one away again.
void SavedData::SetJSON(const std::string& key, const std::string& val) { SetString(key, ReplaceAll(val, "\"", "\\\"")); }

std::string SavedData::GetJSON(const std::string& key, const std::string& default_val) {
  return ReplaceAll(GetString(key, default_val), "\\\"", "\"");
}

std::optional<std::string> SavedData::GetJSON(const std::string& key, std::nullopt_t) {
  auto text = Find(key);
  if (!text) return std::nullopt;
  return ReplaceAll(*text, "\\\"", "\"");
}

// The one reader that loads the store by itself. The flag set after the load makes the next Init
// return early; otherwise the same start would be counted as two sessions.
bool SavedData::HasKey(const std::string& key) {
  if (!initialized) {
    Load();
    loaded_by_has_key_ = true;
  }
  return (pairs && pairs->count(key) > 0) || Mirror().HasKey(key);
}

// The key has to go from both places, because Find would otherwise still return the copy in the
// stored settings.
void SavedData::DeleteKey(const std::string& key) {
  ENGINE_REFUSE_IF(!pairs, "SavedData.DeleteKey(\"" + key + "\"): the store is not loaded yet, nothing was deleted",
                   kCallInitFirst);
  pairs->erase(key);
  Mirror().DeleteKey(key);
  SetModified();
}

// Only the first change starts the clock, so a steady stream of writes cannot put off the
// autosave. With a timeout of 1, writes at 0 and 0.9 seconds are both saved at about 1 second.
void SavedData::SetModified() {
  if (has_modifications) return;
  has_modifications = true;
  time_since_first_modification = 0;
}

bool SavedData::Save(const Dictionary* _pairs) {
  auto& engine = Engine();
  if (_pairs) {
    auto text_of = [&](const char* key) -> const std::string* {
      auto it = _pairs->find(key);
      return it == _pairs->end() ? nullptr : &it->second;
    };
    const std::string* id = text_of("player_id");
    // Everything is parsed into locals first, so that a missing or unreadable value leaves the
    // session state untouched.
    int session = 0, play_time = 0, version = 0;
    double timestamp = 0;
    const std::string* session_text = text_of("session_num");
    const std::string* play_text = text_of("total_play_time");
    const std::string* stamp_text = text_of("first_launch_timestamp");
    const std::string* version_text = text_of("first_launch_version_code");
    const bool ok = id && session_text && ParseInt(*session_text, session) && play_text &&
                    ParseInt(*play_text, play_time) && stamp_text &&
                    engine::NumberParser::TryParseDouble(*stamp_text, engine::CultureInfo::CurrentCulture(),
                                                         timestamp) &&
                    version_text && ParseInt(*version_text, version);
    if (!ok) {
      engine.log().Error("Failed parsing save parameters");
      engine.log().Error("Failed saving data.");
      return false;
    }
    player_id = *id;
    session_num = session;
    total_play_time = play_time;
    first_launch_timestamp = timestamp;
    first_launch_version_code = version;
  }
  if (writes_held_) {
    // Saved after the release, unless the store is cleared or re-read meanwhile.
    SetModified();
    return true;
  }
  // The session values live in members and must enter the map before the JSON is made from it.
  // With a given dictionary, that dictionary is written instead, and the map receives just these
  // five values.
  SetString("player_id", player_id.value_or(std::string()));
  SetInt("session_num", session_num);
  SetInt("total_play_time", static_cast<int>(std::nearbyint(total_play_time)));
  SetDouble("first_launch_timestamp", first_launch_timestamp);
  SetInt("first_launch_version_code", first_launch_version_code);

  static const Dictionary kEmpty;
  // The stored settings are flushed by the save task as well, so that no disk work blocks the frame.
  SaveToFile(SavedDataFiles::GenerateJSON(_pairs ? *_pairs : (pairs ? *pairs : kEmpty)), "", true);
  // Cleared last, because the SetString calls above have set the mark again. If the write fails
  // later, the worker's result restores it.
  has_modifications = false;
  return true;
}

// Leaves the modified mark alone, and a failed export is neither logged as a save failure nor
// tried again.
void SavedData::Export(const std::string& _sub_folder) {
  static const Dictionary kEmpty;
  SaveToFile(SavedDataFiles::GenerateJSON(pairs ? *pairs : kEmpty), _sub_folder, false);
}

void SavedData::SaveToFile(std::string data, const std::string& _sub_folder, bool report_failures) {
  auto& engine = Engine();
  fs::path folder = engine.application().persistentDataPath;
  if (!_sub_folder.empty()) folder /= _sub_folder;
  // Read here rather than in the task, which may run after a reload has raised the number.
  const int generation = generation_;
  engine.GetModule<SavedDataFlushOnExit>();
  SavedDataSaveQueue::AddTaskToList([&engine, data = std::move(data), folder, report_failures, generation]() mutable {
    const auto reporter = MakeReporter(engine);
    const auto result = SavedDataFiles::Write(std::move(data), folder, reporter);
    if (report_failures) engine.storedSettings().Save();
    if (!report_failures) return;
    const bool written = result.outcome == SavedDataFiles::WriteOutcome::Written;
    if (written) {
      // Forgetting the message lets the same failure be logged again if it returns after a good
      // save.
      last_save_failure.clear();
    } else if (result.outcome == SavedDataFiles::WriteOutcome::FileError) {
      // The message names the file and the system's error, never the folder.
      const std::string message = "SavedData: saving failed: " + result.message;
      if (message != last_save_failure) {
        last_save_failure = message;
        engine.log().Error(message);
        SendError(engine, message);
      }
    }
    // The retry delay and the modified mark belong to the main thread, so the worker hands the
    // outcome over instead of changing them.
    engine.dispatcher().Post([generation, written] {
      if (generation != generation_ || !pairs) return;
      if (written) {
        save_retry_delay_ = 0;
        return;
      }
      // Not lost: the autosave tries again, later each time while the failure lasts.
      save_retry_delay_ = std::min(MAX_SAVE_RETRY_DELAY, std::max(save_retry_delay_, autosave_timeout) * 2);
      // Restarts the autosave clock unless a newer write has already done so. With a timeout of 1,
      // repeated failures give delays of 2, 4, 8, 16, 32 and then 60 seconds, where 64 is cut to
      // the maximum.
      SetModified();
    });
  });
}

// Both callbacks hold a reference to the engine and may run on the worker, so the engine has to
// outlive the queued saves.
SavedDataFiles::Reporter SavedData::MakeReporter(engine::Engine& engine) {
  return SavedDataFiles::Reporter{[&engine](const std::string& message) { SendError(engine, message); },
                                  [&engine](const std::string& message) { engine.log().Log(message); }};
}

void SavedData::SendError(engine::Engine& engine, const std::string& _message) {
  // Two threads may arrive together. The exchange succeeds only if the counter still has the value
  // that was checked, and otherwise reloads it and checks again. Counts 0 to 4 pass and 5 stops,
  // so the limit holds.
  int sent = error_counter.load();
  do {
    if (sent > ERROR_LIMIT - 1) return;
  } while (!error_counter.compare_exchange_weak(sent, sent + 1));
  std::string url;
  {
    std::lock_guard<std::mutex> lock(error_url_mutex);
    url = error_url_prefix;
  }
  if (url.empty()) {
    engine.log().Warning("SavedData: no API base address in the game's settings; error event dropped");
    return;
  }
  // Never more than a bounded line of text leaves the device.
  const std::string message = _message.substr(0, SavedDataFiles::MAX_MESSAGE_LENGTH);
  engine.http().FireAndForget(
      engine::HttpRequestOptions::Get(url + engine::PercentEncoding::EscapeDataString(message)));
}

void SavedData::SendRecoveredEvent(const std::string& cause) {
  FirebaseAnalyticsEvents::LogEvent(kRecoveredEvent, {{"error_cause", cause}});
}

void SavedData::Clear() {
  auto& engine = Engine();
  // A save still queued must not bring the files back.
  WaitForPendingSaves();
  const fs::path folder = engine.application().persistentDataPath;
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
    // With an error code the file calls do not throw, so a file that cannot be removed does not
    // stop the rest of the clearing.
    std::error_code error;
    if (fs::exists(folder / name, error)) {
      engine.log().Log(std::string("Data cleared from ") + name);
      fs::remove(folder / name, error);
    }
  }
  // This also removes the backup flag, so the next load of an empty folder is a first run. The map
  // is emptied but kept, which leaves the store open for writes.
  Mirror().DeleteAll();
  if (pairs) pairs->clear();
  // Nothing is left to save: the cleared store must not be written over files put back after it.
  has_modifications = false;
  time_since_first_modification = 0;
}

// Play time grows on every frame but does not mark the store, so it reaches the file with the next
// save. The clock of a pending change keeps running while autosave is off, and an overdue save
// starts on the first frame after it is turned on.
void SavedData::OnFrame() {
  const double frame = Utils::TimeUtils::capped_unscaled_delta_time();
  total_play_time += frame;
  if (!has_modifications) return;
  time_since_first_modification += frame;
  if (autosave_enabled && time_since_first_modification >= std::max(autosave_timeout, save_retry_delay_)) Save();
}

void SavedData::WaitForPendingSaves() { SavedDataSaveQueue::WaitIdle(); }

// The order matters. Save must run before the flag is set, or it would only mark the changes, and
// the wait must end before the folder is held, since queued saves cannot finish in a held folder.
void SavedData::HoldWrites() {
  if (pairs && has_modifications) Save();
  WaitForPendingSaves();
  FileOperationQueue::HoldFolder(Engine().application().persistentDataPath);
  writes_held_ = true;
}

// Does nothing without a hold. Changes marked during the hold are not saved here but by OnFrame,
// once their timeout has passed.
void SavedData::ReleaseWrites() {
  if (!writes_held_) return;
  writes_held_ = false;
  FileOperationQueue::ReleaseFolder();
}

void SavedData::ResetForTests() {
  // The hold is released first, as the wait that follows could not end while the folder is held.
  ReleaseWrites();
  WaitForPendingSaves();
  ++generation_;
  pairs.reset();
  initialized = false;
  first_run = false;
  player_id.reset();
  session_num = 1;
  total_play_time = 0;
  first_launch_timestamp = 0;
  first_launch_version_code = 0;
  last_launch_version_code = 0;
  autosave_timeout = 1;
  autosave_enabled = true;
  has_modifications = false;
  time_since_first_modification = 0;
  error_counter = 0;
  loaded_by_has_key_ = false;
  save_retry_delay_ = 0;
  last_save_failure.clear();
  std::lock_guard<std::mutex> lock(error_url_mutex);
  error_url_prefix.clear();
}

ENGINE_ON_STARTUP_RESET(&SavedData::ResetForTests);

}  // namespace Kestrova
