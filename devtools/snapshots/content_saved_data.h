#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/snapshots/game_snapshot_controller.h"
#include "devtools/snapshots/snapshot_storage_type.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/routine.h"

class ConfirmationDialogPopup;

namespace engine {
class Button;
class Dropdown;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class CreateSnapshotPopup;
class LoginForm;
class SavedDataSnapshotEntry;

// The console's "Saved Data" tab: the snapshots of one storage type as rows (newest first unless
// the dropdowns say otherwise), a name popup that creates one, a load and a delete (asked first)
// per row, the reset and the refresh. Every message of the snapshot controller shows in the info
// line in its colour. An online tab logs in through its form first; the rows are rebuilt from a
// fresh listing each time the tab is shown and dropped when it is hidden.
class ContentSavedData : public engine::Component {
  ENGINE_CLASS(ContentSavedData, engine::Component)

 public:
  enum class SortByParameter { Name = 0, Date = 1 };
  enum class SortByOrder { ASC = 0, DSC = 1 };
  using Message = SavedDataManager::GameSnapshotController::Message;
  // An online tab lists again this long after a save (the upload is not awaited).
  static constexpr float kRefreshAfterOnlineSaveSeconds = 1.0f;

  SavedDataManager::SnapshotStorageType storage_type = SavedDataManager::SnapshotStorageType::Local;
  std::shared_ptr<engine::Prefab> snapshot_entry_template;
  engine::Handle<ConfirmationDialogPopup> popup;
  engine::Handle<engine::Text> info_text;
  engine::Handle<engine::RectTransform> snapshots_group;
  engine::Handle<CreateSnapshotPopup> create_snapshot_popup;
  engine::Handle<engine::Dropdown> sort_parameter_dropdown;
  engine::Handle<engine::Dropdown> sort_order_dropdown;
  engine::Handle<engine::Button> refresh_entries_button;
  engine::Handle<LoginForm> login_screen;
  // The rows in display order.
  std::vector<engine::Handle<SavedDataSnapshotEntry>> entries;

  static void Describe(engine::ComponentBuilder<ContentSavedData>& d);

  // The create popup's confirmed name.
  void OnSaveSnapshot(const std::string& name);
  void OnResetClicked();
  void OnRefreshEntriesClicked();
  ConfirmationDialogPopup* GetPopup() const;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnRemoved() override;

 private:
  // Lists the snapshots and rebuilds the rows from the result (fire-and-forget).
  void CreateSnapshotEntries();
  engine::Routine ListAndRebuild();
  engine::Routine RefreshAfterOnlineSave();
  void DestroySnapshotEntries();
  void Sort();
  void SetInfoText(const std::string& message, const engine::Color& color);
  void ResetInfoText();
  void OnSnapshotDeleted(const std::shared_ptr<const SavedDataManager::GameSnapshot>& snapshot);
  void OnReceivedMessage(const Message& message);

  // For the tab's lifetime (online tabs).
  int failedListener_ = 0;
  int notAuthenticatedListener_ = 0;
  int loggedInListener_ = 0;
  // While the tab is shown.
  int confirmedListener_ = 0;
  int messageListener_ = 0;
  int deletedListener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
