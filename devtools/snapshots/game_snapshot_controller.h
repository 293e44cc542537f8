#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/snapshots/game_snapshot.h"
#include "engine/callback_list.h"
#include "engine/math/color.h"
#include "engine/worker_task.h"

namespace Kestrova::SavedDataManager {

// Freezes the game's saved state and brings it back: a local snapshot is a copy of the persistent
// data folder (minus the excluded paths) in "game_snapshots/<name>". Main thread; the local
// operations are synchronous and raise their events before they return.
class GameSnapshotController {
 public:
  struct Message {
    enum class Type : std::int32_t { Info = 0, Success = 1, Warning = 2, Error = 3 };
    std::string text;
    Type type = Type::Info;
    engine::Color GetTextColor() const;
  };
  using Snapshots = std::vector<std::shared_ptr<const GameSnapshot>>;

  static constexpr const char* FOLDER_NAME_GAME_SNAPSHOTS = "game_snapshots";
  // Where a load puts the snapshot's copy before the data folder is reset; never snapshotted, listed
  // or reset.
  static constexpr const char* FOLDER_NAME_STAGING = "game_snapshots_staging";
  // The game setting naming the folder the engine's run time keeps in the data folder (excluded).
  static constexpr const char* kRuntimeFolderSetting = "engine_runtime_folder";

  static void CreateSnapshot(const std::string& name, SnapshotStorageType type);
  static void Load(const std::shared_ptr<const GameSnapshot>& snapshot);
  static void RemoveSnapshot(const std::shared_ptr<const GameSnapshot>& snapshot);
  // Finished at once for local snapshots.
  static engine::Task<Snapshots> GetSnapshots(SnapshotStorageType type);
  // Clears the store and deletes every selected file (folders stay); the store is not re-read.
  static void ResetSavedData();

  static engine::CallbackList<const Message&> MessageEvent;
  static engine::CallbackList<const std::shared_ptr<const GameSnapshot>&> OnSnapshotDeletedEvent;
  static engine::CallbackList<> FailedCommunicatingWithServerEvent;
  static engine::CallbackList<const Message&> NotAuthenticatedActionEvent;

  static std::filesystem::path snapshots_folder_path();
  // The exclusion texts, built on first use (the club's file name as the club reports it then).
  static const std::vector<std::optional<std::string>>& files_exclude_paths();

  // A name that denotes one folder directly inside the snapshots folder: not empty, not "." or "..",
  // no separator, NUL or control character.
  static bool IsSnapshotName(const std::string& name);

  static void ResetForTests();

 private:
  static void CreateSnapshotLocal(const std::string& name);
  static void CreateLocalSnapshotFiles(const std::string& name);
  // Every entry below the data folder (a folder before its contents) whose path relative to the
  // data folder holds none of the exclusion texts.
  static std::vector<std::filesystem::directory_entry> GetCachedFiles();
  static std::filesystem::path GetFileSnapshotLocation(const std::string& snapshot_name,
                                                       const std::filesystem::path& original_asset_path);
  static void RemoveEmptyDirectories(const std::filesystem::path& root_directory);
  static Snapshots GetLocalSnapshots();
  static std::shared_ptr<const GameSnapshot> GetLocalSnapshot(const std::string& name);
  static void LoadLocal(const GameSnapshot& snapshot);
  static std::vector<std::filesystem::path> GetSnapshotFiles(const std::filesystem::path& snapshot_folder);
  static void ClearCachedFiles();
  static void RemoveSnapshotLocal(const std::shared_ptr<const GameSnapshot>& snapshot);

  // The snapshot's folder when the record names a direct child of the snapshots folder by its own
  // name (a real folder, no link); none otherwise.
  static std::optional<std::filesystem::path> RecordFolder(const GameSnapshot& snapshot);
  static void Raise(const std::string& text, Message::Type type);

  static std::optional<std::vector<std::optional<std::string>>> s_excludePaths;
};

}  // namespace Kestrova::SavedDataManager
