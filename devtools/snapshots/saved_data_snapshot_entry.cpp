/*
 * Ties one list row to a shared, read-only snapshot. Init stores the snapshot with handles to the
 * tab and its popup, then writes the label and resizes the row. Both click handlers work on that
 * stored snapshot, loading directly and deleting through the popup's callback, so they do nothing
 * until Init has supplied one.
 */
#include "devtools/snapshots/saved_data_snapshot_entry.h"

#include "devtools/console/console_format.h"
#include "devtools/snapshots/confirmation_dialog_popup.h"
#include "devtools/snapshots/content_saved_data.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(SavedDataSnapshotEntry);

using SavedDataManager::GameSnapshot;
using SavedDataManager::GameSnapshotController;

void SavedDataSnapshotEntry::Describe(engine::ComponentBuilder<SavedDataSnapshotEntry>& d) {
  d.Field("label", &SavedDataSnapshotEntry::label)
      .Method("OnClickLoad", &SavedDataSnapshotEntry::OnClickLoad)
      .Method("OnClickDelete", &SavedDataSnapshotEntry::OnClickDelete);
}

SavedDataSnapshotEntry& SavedDataSnapshotEntry::Init(ContentSavedData& _content,
                                                     std::shared_ptr<const GameSnapshot> _snapshot) {
  content = _content.HandleAs<ContentSavedData>();
  snapshot = std::move(_snapshot);
  ConfirmationDialogPopup* popup = _content.GetPopup();
  // A tab without a popup leaves an empty handle, and OnClickDelete then returns without deleting,
  // since nobody could confirm.
  confirmation_popup = popup ? popup->HandleAs<ConfirmationDialogPopup>() : engine::Handle<ConfirmationDialogPopup>();
  UpdateUI();
  // Sized now, so that the list lays out right in this frame.
  if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  return *this;
}

void SavedDataSnapshotEntry::UpdateUI() {
  if (engine::Text* text = label.get()) text->SetText(snapshot ? GetFormattedLabel(*snapshot) : kNoSnapshotText);
}

std::string SavedDataSnapshotEntry::GetFormattedLabel(const GameSnapshot& _snapshot) {
  const std::string& name = _snapshot.name;
  const auto first = name.find_first_not_of("/\\");
  // "/saves/slot1/" has first = 1 and its last other character at 11, so 11 characters remain:
  // "saves/slot1", inner separator included. A name made only of separators gives npos, which
  // substr would reject with an exception, hence the empty text.
  const std::string trimmed =
      first == std::string::npos ? "" : name.substr(first, name.find_last_not_of("/\\") - first + 1);
  return ConsoleFormat::DateTimeSecondsText(_snapshot.creation_date) + " " + trimmed;
}

void SavedDataSnapshotEntry::OnClickLoad() {
  if (snapshot) GameSnapshotController::Load(snapshot);
}

void SavedDataSnapshotEntry::OnClickDelete() {
  ConfirmationDialogPopup* popup = confirmation_popup.get();
  if (!popup || !snapshot) return;
  // The callback holds its own shared_ptr instead of this, so confirming removes the snapshot
  // named in the question even if the row has since been given another one or destroyed.
  popup->Present("Delete '" + snapshot->name + "' snapshot?", "Cancel", "Delete", nullptr,
                 [target = snapshot] { GameSnapshotController::RemoveSnapshot(target); });
}

}  // namespace Kestrova::Utils::Debug::Console
