#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/snapshots/game_snapshot.h"
#include "devtools/snapshots/snapshot_server_replies.h"
#include "engine/callback_list.h"
#include "engine/math/color.h"
#include "engine/worker_task.h"

namespace Kestrova::SavedDataManager {

// Freezes the game's saved state and brings it back: a local snapshot is a copy of the persistent
// data folder (minus the excluded paths) in "game_snapshots/<name>"; an online one is a zip archive of
// it kept by the snapshot server per application. Main thread; the local operations are synchronous
// and raise their events before they return, the online ones poll their request once per frame.
// While an online operation runs, every other operation is refused with a warning.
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
  // The game setting holding the snapshot server's base address: https, or http to a loopback
  // address (tests).
  static constexpr const char* kServerUrlSetting = "snapshot_server_url";
  // The game setting capping a downloaded snapshot's size in bytes.
  static constexpr const char* kDownloadLimitSetting = "snapshot_download_max_bytes";
  static constexpr std::size_t kDefaultDownloadLimit = 64u * 1024 * 1024;

  static constexpr const char* GET_SESSION_TOKEN_PATH = "saved_data_manager/login";
  static constexpr const char* CREATE_SNAPSHOT_PATH = "saved_data_manager/upload";
  static constexpr const char* GET_SNAPSHOTS_PATH = "saved_data_manager/get";
  static constexpr const char* DELETE_SNAPSHOTS_PATH = "saved_data_manager/delete";
  static constexpr const char* CONTENT_TYPE_ZIP = "application/zip";
  static constexpr const char* CONTENT_TYPE_JSON = "application/json";
  struct ResponseCodes {
    static constexpr const char* STATUS_SUCCESS = "success";
    static constexpr const char* STATUS_FAILED = "failed";
    static constexpr const char* STATUS_UNAUTHENTICATED = "unauthenticated";
  };

  static void CreateSnapshot(const std::string& name, SnapshotStorageType type);
  static void Load(const std::shared_ptr<const GameSnapshot>& snapshot);
  static void RemoveSnapshot(const std::shared_ptr<const GameSnapshot>& snapshot);
  // Finished at once for local snapshots.
  static engine::Task<Snapshots> GetSnapshots(SnapshotStorageType type);
  // Clears the store and deletes every selected file (folders stay); the store is not re-read.
  static void ResetSavedData();

  // Logs in: the reply, or none (an empty or unreadable body). A session is kept only from a reply
  // that came with status "success" and a SID; any other login ends the current one.
  static engine::Task<std::optional<Data::LoginResponse>> Authenticate(const std::string& login_username,
                                                                       const std::string& login_password);
  static bool HasSessionToken();
  // Whether an online operation is in flight.
  static bool Busy() { return s_operationRunning; }
  // The SID of the current session (memory only).
  static const std::optional<std::string>& session_token() { return session_token_; }
  static const Message not_authenticated_message;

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

  // Stages a snapshot's files with `stage(staging folder)` (false: nothing is changed and
  // `failure_text` is raised), then replaces the data folder's selected files with them and
  // re-reads the store. False when the data was not replaced.
  static bool ApplyStaged(const std::string& name, const std::function<bool(const std::filesystem::path&)>& stage,
                          const std::string& success_text, const std::string& failure_text);

  static void CreateSnapshotOnline(const std::string& name);
  static void LoadOnline(const std::shared_ptr<const GameSnapshot>& snapshot);
  static void RemoveSnapshotOnline(const std::shared_ptr<const GameSnapshot>& snapshot);
  static engine::Task<Snapshots> GetOnlineSnapshots();
  // True, with the warning raised, while an online operation runs.
  static bool RefuseWhileBusy();

  // The snapshot's folder when the record names a direct child of the snapshots folder by its own
  // name (a real folder, no link); none otherwise.
  static std::optional<std::filesystem::path> RecordFolder(const GameSnapshot& snapshot);
  static void Raise(const std::string& text, Message::Type type);

  static std::optional<std::vector<std::optional<std::string>>> s_excludePaths;
  static std::optional<std::string> session_token_;
  static bool s_operationRunning;
  // Bumped by ResetForTests: requests of an earlier generation report nothing.
  static int s_generation;
};

}  // namespace Kestrova::SavedDataManager
