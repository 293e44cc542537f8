/*
 * Copies the persistent data folder into named snapshot folders and lists, loads and deletes them,
 * handing online snapshots to separate methods. Creating and resetting share one selection,
 * GetCachedFiles, so a reset deletes only files that the exclude texts let into a snapshot. A load
 * fills a staging folder first, then resets the data and moves the staged files into place. The
 * store's writes are held while the data folder is copied or replaced, and must be released before
 * the store is initialised again. Outcomes reach the listeners through static events.
 */
#include "devtools/snapshots/game_snapshot_controller.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/file_operation_queue.h"
#include "core/saved_data.h"
#include "core/subscription_facade.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/log.h"

namespace Kestrova::SavedDataManager {

namespace fs = std::filesystem;

engine::CallbackList<const GameSnapshotController::Message&> GameSnapshotController::MessageEvent;
engine::CallbackList<const std::shared_ptr<const GameSnapshot>&> GameSnapshotController::OnSnapshotDeletedEvent;
engine::CallbackList<> GameSnapshotController::FailedCommunicatingWithServerEvent;
engine::CallbackList<const GameSnapshotController::Message&> GameSnapshotController::NotAuthenticatedActionEvent;
std::optional<std::vector<std::optional<std::string>>> GameSnapshotController::s_excludePaths;

namespace {

engine::Logger& Log() { return engine::Engine::Current().log(); }

fs::path DataFolder() { return fs::path(engine::Engine::Current().application().persistentDataPath); }

// The store's writes held for the length of a scope (unless they already are).
class WritesHeld {
 public:
  // own_ tells whether this scope took the hold. ResetSavedData runs inside ApplyStaged's hold, so
  // its own scope takes nothing and releases nothing, and the writes stay held until the outer one
  // ends.
  WritesHeld() : own_(!SavedData::WritesHeld()) {
    if (own_) SavedData::HoldWrites();
  }
  ~WritesHeld() { Release(); }
  void Release() {
    if (own_) SavedData::ReleaseWrites();
    // Makes a second call do nothing, so the destructor can follow an early Release.
    own_ = false;
  }
  WritesHeld(const WritesHeld&) = delete;
  WritesHeld& operator=(const WritesHeld&) = delete;

 private:
  bool own_;
};

// Looks at the path itself, so a link to a folder is not a real folder, and neither is a missing
// path.
bool IsRealFolder(const fs::path& path) { return fs::symlink_status(path).type() == fs::file_type::directory; }

// Deletes a folder of our own with everything in it, links inside deleted as links; a link in its
// place is deleted as a link.
void RemoveOwnFolder(const fs::path& folder) {
  if (fs::is_symlink(fs::symlink_status(folder))) {
    fs::remove(folder);
    return;
  }
  fs::remove_all(folder);
}

engine::DateTime FolderTime(const fs::path& folder) {
  // The file system reports no creation time here: the folder's last-write time stands in for it.
  const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(folder));
  const double seconds = std::chrono::duration<double>(written.time_since_epoch()).count();
  const double offset = static_cast<double>(engine::Engine::Current().clock().LocalOffsetTicks()) /
                        static_cast<double>(engine::DateTime::kTicksPerSecond);
  // The offset is added by hand to give local time: a folder written at 1000 seconds in a zone two
  // hours ahead gets 1000 + 7200 = 8200.
  return engine::DateTime::FromUnixSeconds(seconds + offset, engine::DateTime::Kind::Local);
}

// Runs step(0) … step(count - 1) on a few threads: work on a large data folder is bound by the
// system calls per file more than by the bytes. The first error is thrown once all have stopped.
void RunOnThreads(std::size_t count, const std::function<void(std::size_t)>& step) {
  // One thread for each started block of 64 steps, up to four: 63 files use 1 thread, 64 use 2 and
  // 200 use 4. The clamp also covers hardware_concurrency returning 0 when the number is unknown.
  const std::size_t threads =
      std::min<std::size_t>(count / 64 + 1, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  auto work = [&] {
    // fetch_add hands each index to one thread only, so no step runs twice.
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        step(i);
      } catch (...) {
        std::lock_guard<std::mutex> guard(failure_lock);
        if (!failure) failure = std::current_exception();
        // Ends the loop of the other threads at their next fetch; steps already running are
        // finished.
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread is the first worker.
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  // The helpers use this function's locals, so all are joined before the error is thrown on.
  for (auto& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

// A text matches anywhere in the path, not just at its start: "cache/" is found in "a/cache/b" and
// in "mycache/b" too. Entries without a text match nothing.
bool HoldsAny(const std::vector<std::optional<std::string>>& texts, const std::string& relative) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const auto& text) { return text && relative.find(*text) != std::string::npos; });
}

// Moves the staged tree below `from` into `to` (renames). A staged folder whose place is missing or
// an empty folder moves whole, unless something below it is excluded; anything excluded stays in
// the staging folder, and what an excluded entry occupies in the data folder is left as it is.
void MoveInto(const fs::path& staging, const fs::path& from, const fs::path& to,
              const std::vector<std::optional<std::string>>& texts) {
  // Listed in full first, since the renames below change the folder being read.
  std::vector<fs::directory_entry> entries(fs::directory_iterator(from), {});
  for (const auto& entry : entries) {
    // Taken relative to the staging root, not to `from`, so that at every depth the texts meet the
    // same kind of path as in GetCachedFiles.
    const std::string relative = entry.path().lexically_relative(staging).generic_string();
    if (HoldsAny(texts, relative)) continue;
    const fs::path place = to / entry.path().filename();
    const fs::file_status there = fs::symlink_status(place);
    if (entry.symlink_status().type() == fs::file_type::directory) {
      // A file or link that sits where a folder should go is left alone, and the staged folder
      // stays behind.
      if (fs::exists(there) && there.type() != fs::file_type::directory) continue;
      // Empty folders are common here, because ClearCachedFiles deletes files but leaves their
      // folders.
      bool whole = !fs::exists(there) || fs::is_empty(place);
      if (whole)
        for (const auto& inner : fs::recursive_directory_iterator(entry.path()))
          if (HoldsAny(texts, inner.path().lexically_relative(staging).generic_string())) {
            // A staged "cache" folder passes the check above, as its own path has no "/", but
            // "cache/a" inside it matches. The folder is then merged entry by entry and "cache/a"
            // is skipped.
            whole = false;
            break;
          }
      if (whole) {
        // Clears the place for the rename; it is known to be an empty folder.
        if (fs::exists(there)) fs::remove(place);
        fs::rename(entry.path(), place);
      } else {
        fs::create_directories(place);
        MoveInto(staging, entry.path(), place, texts);
      }
    } else if (entry.symlink_status().type() == fs::file_type::regular && there.type() != fs::file_type::directory) {
      // Replaces a file that is already there. A staged file whose place is taken by a folder is
      // skipped.
      fs::rename(entry.path(), place);
    }
  }
}

// Keeps a refused name on one line of the log: a line feed between "a" and "b" is written as
// "a?b". Bytes of 0x80 and above pass unchanged, so UTF-8 names stay readable.
std::string Printable(const std::string& name) {
  std::string out;
  for (const unsigned char c : name) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

engine::Color GameSnapshotController::Message::GetTextColor() const {
  switch (type) {
    case Type::Success:
      return {0, 1, 0, 1};
    case Type::Warning:
      // Yellow: 235/255 is 0.921569 and 4/255 is 0.015686.
      return {1, 0.921569f, 0.015686f, 1};
    case Type::Error:
      return {1, 0, 0, 1};
    default:
      return {1, 1, 1, 1};
  }
}

fs::path GameSnapshotController::snapshots_folder_path() { return DataFolder() / FOLDER_NAME_GAME_SNAPSHOTS; }

// Built at the first call, when the engine's settings can be read, and kept until ResetForTests,
// so a later change of the runtime folder setting is not seen.
const std::vector<std::optional<std::string>>& GameSnapshotController::files_exclude_paths() {
  if (!s_excludePaths) {
    const std::string runtime = engine::Engine::Current().gameSettings().GetString(kRuntimeFolderSetting);
    // A text ending in "/" fits what lies below a folder but not the folder's own path. An empty
    // runtime setting becomes no text at all, because a bare "/" would match every path with a
    // folder in it.
    s_excludePaths = std::vector<std::optional<std::string>>{
        FOLDER_NAME_GAME_SNAPSHOTS,  // also "game_snapshots_staging"
        "app_config",
        SubscriptionFacade::ConfigFileName(),
        "cache/",
        runtime.empty() ? std::nullopt : std::optional<std::string>(runtime + "/"),
        "Motra/",
        "GoogleService-Info",
        "vungle_cache/",
        "no_backup/",
        ".DS_Store",
    };
  }
  return *s_excludePaths;
}

// Accepts a single path component, so that a name joined to the snapshots folder names something
// directly inside it.
bool GameSnapshotController::IsSnapshotName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, where char is signed, UTF-8 bytes of 0x80 and above would be negative and
    // count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

void GameSnapshotController::Raise(const std::string& text, Message::Type type) {
  MessageEvent.Raise(Message{text, type});
}

// ---- Dispatch ----

void GameSnapshotController::CreateSnapshot(const std::string& name, SnapshotStorageType type) {
  if (name.empty()) {
    Log().Warning("GameSnapshotController::CreateSnapshotLocal Empty game snapshot name provided");
    return;
  }
  if (!IsSnapshotName(name)) {
    Log().Warning("GameSnapshotController::CreateSnapshot Not a snapshot name: '" + Printable(name) + "'");
    return;
  }
  // Asked after the name checks, so a bad name gets its own warning even while an operation runs.
  if (RefuseWhileBusy()) return;
  if (type == SnapshotStorageType::Local) {
    CreateSnapshotLocal(name);
  } else if (type == SnapshotStorageType::Online) {
    CreateSnapshotOnline(name);
  }
}

void GameSnapshotController::Load(const std::shared_ptr<const GameSnapshot>& snapshot) {
  if (!snapshot || RefuseWhileBusy()) return;
  if (snapshot->storage_type == SnapshotStorageType::Local) {
    LoadLocal(*snapshot);
  } else if (snapshot->storage_type == SnapshotStorageType::Online) {
    LoadOnline(snapshot);
  }
}

void GameSnapshotController::RemoveSnapshot(const std::shared_ptr<const GameSnapshot>& snapshot) {
  if (!snapshot) return;
  // Holds for both storage types; a local deletion checks the name once more in RecordFolder.
  if (!IsSnapshotName(snapshot->name)) {
    Log().Warning("GameSnapshotController::RemoveSnapshot Not a snapshot name: '" + Printable(snapshot->name) + "'");
    return;
  }
  if (RefuseWhileBusy()) return;
  if (snapshot->storage_type == SnapshotStorageType::Local) {
    RemoveSnapshotLocal(snapshot);
  } else if (snapshot->storage_type == SnapshotStorageType::Online) {
    RemoveSnapshotOnline(snapshot);
  }
}

// A local listing is done on the spot, whether or not an operation runs, and wrapped in a finished
// task. A refused online listing falls through to an empty one.
engine::Task<GameSnapshotController::Snapshots> GameSnapshotController::GetSnapshots(SnapshotStorageType type) {
  Snapshots list;
  if (type == SnapshotStorageType::Online && !RefuseWhileBusy()) return GetOnlineSnapshots();
  if (type == SnapshotStorageType::Local) list = GetLocalSnapshots();
  return engine::FinishedTask(FileOperationQueue::Workers(), std::move(list));
}

// ---- File selection ----

std::vector<fs::directory_entry> GameSnapshotController::GetCachedFiles() {
  const fs::path data = DataFolder();
  std::vector<fs::directory_entry> selected;
  // A data folder that is missing or is a link selects nothing.
  if (!IsRealFolder(data)) return selected;
  const auto& texts = files_exclude_paths();
  auto excluded = [&](const std::string& relative) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& text) { return text && relative.find(*text) != std::string::npos; });
  };
  // The whole listing first, so that what the caller then creates or deletes does not disturb it.
  for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = it->path().lexically_relative(data).generic_string();
    if (excluded(relative)) {
      // Skipping the entry alone is not enough: the iterator would still step into the folder.
      it.disable_recursion_pending();
      continue;
    }
    // Everything below a folder whose path with "/" holds a text is left out too: not walked.
    if (it->is_directory() && excluded(relative + "/")) it.disable_recursion_pending();
    // A folder such as "cache" is itself selected although its content is not. In a snapshot it
    // comes out empty and RemoveEmptyDirectories drops it.
    selected.push_back(*it);
  }
  return selected;
}

fs::path GameSnapshotController::GetFileSnapshotLocation(const std::string& snapshot_name,
                                                         const fs::path& original_asset_path) {
  // The path below the data folder is kept: "saves/a.dat" goes to "saves/a.dat" inside the
  // snapshot's own folder.
  return snapshots_folder_path() / snapshot_name / original_asset_path.lexically_relative(DataFolder());
}

// ---- Create ----

void GameSnapshotController::CreateSnapshotLocal(const std::string& name) {
  // Checked here as well, since the name decides which folder is deleted below.
  if (!IsSnapshotName(name)) return;
  const fs::path snapshots = snapshots_folder_path();
  const fs::path target = snapshots / name;
  // The queued saves and file writes land first, and none lands while the files are copied.
  WritesHeld held;
  // Must come before fs::canonical, which throws for a path that does not exist.
  fs::create_directories(snapshots);
  // Asks about the entry itself, so a link that leads nowhere is found and removed too, instead of
  // standing in the way of the new folder.
  if (fs::exists(fs::symlink_status(target))) {
    // A same-named snapshot is replaced; nothing outside the snapshots folder is ever deleted.
    if (!fs::is_symlink(fs::symlink_status(target)) && fs::canonical(target).parent_path() != fs::canonical(snapshots))
      throw std::runtime_error("GameSnapshotController: '" + target.string() + "' is not in the snapshots folder");
    RemoveOwnFolder(target);
  }
  fs::create_directories(target);
  CreateLocalSnapshotFiles(name);
  // Only folders below the target are dropped. The target stays even when nothing was copied, so
  // the snapshot is still listed.
  RemoveEmptyDirectories(target);
}

void GameSnapshotController::CreateLocalSnapshotFiles(const std::string& name) {
  // Folders and regular files are carried over; links and other kinds of entry are passed by.
  for (const auto& entry : GetCachedFiles()) {
    const fs::path location = GetFileSnapshotLocation(name, entry.path());
    const fs::file_type type = entry.symlink_status().type();
    if (type == fs::file_type::directory) {
      fs::create_directories(location);
    } else if (type == fs::file_type::regular) {
      fs::create_directories(location.parent_path());
      // Fails if the file exists, which cannot come from an older snapshot, as the target was just
      // created anew.
      fs::copy_file(entry.path(), location, fs::copy_options::none);
    }
  }
}

void GameSnapshotController::RemoveEmptyDirectories(const fs::path& root_directory) {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(root_directory))
    if (entry.symlink_status().type() == fs::file_type::directory) folders.push_back(entry.path());
  for (const auto& folder : folders) {
    // Goes down first, so a folder that held nothing but empty folders is itself empty by the next
    // line. With a/b/c and no files, c goes, then b, then a.
    RemoveEmptyDirectories(folder);
    if (fs::is_empty(folder)) fs::remove(folder);
  }
}

// ---- List ----

GameSnapshotController::Snapshots GameSnapshotController::GetLocalSnapshots() {
  const fs::path snapshots = snapshots_folder_path();
  Snapshots list;
  try {
    // No snapshots folder yet is an ordinary empty list, not a failure to log.
    if (!IsRealFolder(snapshots)) return list;
    for (const auto& entry : fs::directory_iterator(snapshots)) {
      const std::string name = entry.path().filename().string();
      if (entry.symlink_status().type() != fs::file_type::directory || !IsSnapshotName(name)) continue;
      auto snapshot = std::make_shared<GameSnapshot>();
      snapshot->storage_type = SnapshotStorageType::Local;
      snapshot->creation_date = FolderTime(entry.path());
      snapshot->name = name;
      snapshot->path = entry.path().string();
      list.push_back(std::move(snapshot));
    }
  } catch (const std::exception& e) {
    Log().Log(std::string("GameSnapshotController::GetLocalSnapshots, Failed listing snapshots: ") + e.what());
    // A listing that fails halfway gives no snapshots rather than some of them.
    list.clear();
  }
  return list;
}

// Makes the same record as the listing, for one name. Null stands for a bad name, a missing
// folder, a link in its place or a file system error.
std::shared_ptr<const GameSnapshot> GameSnapshotController::GetLocalSnapshot(const std::string& name) {
  try {
    if (!IsSnapshotName(name)) return nullptr;
    const fs::path folder = snapshots_folder_path() / name;
    if (!IsRealFolder(folder)) return nullptr;
    auto snapshot = std::make_shared<GameSnapshot>();
    snapshot->storage_type = SnapshotStorageType::Local;
    snapshot->creation_date = FolderTime(folder);
    snapshot->name = name;
    snapshot->path = folder.string();
    return snapshot;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Gives the folder a record stands for, or nothing unless name, path and disk agree. Loading and
// deleting both go through it, so a record whose path points elsewhere touches no files.
std::optional<fs::path> GameSnapshotController::RecordFolder(const GameSnapshot& snapshot) {
  if (!IsSnapshotName(snapshot.name)) return std::nullopt;
  const fs::path expected = snapshots_folder_path() / snapshot.name;
  // Normalising evens out "." and ".." parts but keeps a trailing separator, so a record path that
  // ends in one does not match.
  if (fs::path(snapshot.path).lexically_normal() != expected.lexically_normal()) return std::nullopt;
  std::error_code error;
  if (fs::symlink_status(expected, error).type() != fs::file_type::directory) return std::nullopt;
  const fs::path parent = fs::canonical(expected, error).parent_path();
  // The first test reads the error of the call above, before the second canonical call overwrites
  // it; the last test reads that second call's own error.
  if (error || parent != fs::canonical(snapshots_folder_path(), error) || error) return std::nullopt;
  return expected;
}

// ---- Load and reset ----

std::vector<fs::path> GameSnapshotController::GetSnapshotFiles(const fs::path& snapshot_folder) {
  // Only regular files are kept, so links inside a snapshot are never loaded.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(snapshot_folder))
    if (entry.symlink_status().type() == fs::file_type::regular) files.push_back(entry.path());
  return files;
}

void GameSnapshotController::LoadLocal(const GameSnapshot& snapshot) {
  const std::optional<fs::path> folder = RecordFolder(snapshot);
  if (!folder) {
    const std::string text = "Failed loading '" + snapshot.name + "' snapshot. Path doesn't exist.";
    Log().Warning(text);
    Raise(text, Message::Type::Warning);
    return;
  }
  const fs::path source = *folder;
  ApplyStaged(
      snapshot.name,
      [&](const fs::path& staging) {
        // The copy first: a snapshot that cannot be read leaves the current data as it is.
        std::vector<std::pair<fs::path, fs::path>> copies;
        for (const auto& file : GetSnapshotFiles(source)) {
          copies.emplace_back(file, staging / file.lexically_relative(source));
          // The folders are made here on one thread, so the threads below have nothing to do but
          // copy.
          fs::create_directories(copies.back().second.parent_path());
        }
        RunOnThreads(copies.size(), [&](std::size_t i) {
          fs::copy_file(copies[i].first, copies[i].second, fs::copy_options::overwrite_existing);
        });
        // A copy that fails throws, and ApplyStaged's catch deals with it, so false is not needed
        // here.
        return true;
      },
      "Loaded '" + snapshot.name + "'", "Failed loading '" + snapshot.name + "' snapshot. Check console for details.");
}

bool GameSnapshotController::ApplyStaged(const std::string& name, const std::function<bool(const fs::path&)>& stage,
                                         const std::string& success_text, const std::string& failure_text) {
  // Lies inside the data folder, so files reach their place by rename instead of a second copy.
  // Its name holds an exclude text, which keeps the reset below from deleting what was just
  // staged.
  const fs::path staging = DataFolder() / FOLDER_NAME_STAGING;
  // Tells the catch block whether the old data was already cleared, and so whether the store has
  // to be read again.
  bool reset = false;
  try {
    // Files left by an interrupted load would otherwise be moved in with the new ones.
    if (fs::exists(fs::symlink_status(staging))) RemoveOwnFolder(staging);
    fs::create_directories(staging);
    if (!stage(staging)) {
      RemoveOwnFolder(staging);
      Raise(failure_text, Message::Type::Error);
      return false;
    }
    // Covers the reset and the move together, so no write of the store lands between the two.
    WritesHeld held;
    // Raises its own success message, so listeners hear of the reset before they hear how the load
    // ended.
    ResetSavedData();
    reset = true;
    // What the data folder keeps out of snapshots is never replaced from one.
    MoveInto(staging, staging, DataFolder(), files_exclude_paths());
    RemoveOwnFolder(staging);
    // Released by hand, because the end of the scope would come only after Init and the message.
    held.Release();
    SavedData::Init();
    Raise(success_text, Message::Type::Success);
    return true;
  } catch (const std::exception& e) {
    // The hold, if taken, is already released at this point, since held was destroyed on the way
    // out of the try block.
    Log().Error("GameSnapshotController::LoadLocal, Failed loading '" + name + "' snapshot: " + e.what());
    std::error_code ignored;
    // Errors are ignored so that a failed clean-up cannot throw out of this handler and skip the
    // message.
    fs::remove_all(staging, ignored);
    // The store reads what the data folder holds now.
    if (reset) SavedData::Init();
    Raise(failure_text, Message::Type::Error);
    return false;
  }
}

void GameSnapshotController::ResetSavedData() {
  {
    // The inner block ends the hold before the message goes out, unless a caller holds the writes
    // as well.
    WritesHeld held;
    SavedData::Clear();
    ClearCachedFiles();
  }
  Raise("Saved data resetted", Message::Type::Success);
}

void GameSnapshotController::ClearCachedFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : GetCachedFiles())
    if (entry.symlink_status().type() != fs::file_type::directory) files.push_back(entry.path());
  RunOnThreads(files.size(), [&](std::size_t i) { fs::remove(files[i]); });
}

// ---- Delete ----

void GameSnapshotController::RemoveSnapshotLocal(const std::shared_ptr<const GameSnapshot>& snapshot) {
  // Stays empty on success; a record that fits no folder and a failed deletion both fill it and
  // share the report below.
  std::string reason;
  try {
    if (const std::optional<fs::path> folder = RecordFolder(*snapshot))
      fs::remove_all(*folder);
    else
      reason = "'" + snapshot->path + "' is not a snapshot folder in " + snapshots_folder_path().string();
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (!reason.empty()) {
    Log().Log("GameSnapshotController:RemoveSnapshot, Failed removing snapshot directory. Reason: " + reason);
    Raise("Failed removing snapshot directory. Check console for details.", Message::Type::Error);
    return;
  }
  // Raised only after the folder is gone, so a listener that lists again no longer finds the
  // snapshot.
  OnSnapshotDeletedEvent.Raise(snapshot);
}

void GameSnapshotController::ResetForTests() {
  MessageEvent.Clear();
  OnSnapshotDeletedEvent.Clear();
  FailedCommunicatingWithServerEvent.Clear();
  NotAuthenticatedActionEvent.Clear();
  s_excludePaths.reset();
  session_token_.reset();
  s_operationRunning = false;
  // Counted on rather than set back, so a value read before the reset differs from the one after
  // it.
  ++s_generation;
}

ENGINE_ON_STARTUP_RESET(&GameSnapshotController::ResetForTests);

}  // namespace Kestrova::SavedDataManager
