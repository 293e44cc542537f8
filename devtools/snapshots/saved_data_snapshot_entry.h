#pragma once

#include <memory>
#include <string>

#include "devtools/snapshots/game_snapshot.h"
#include "engine/component.h"
#include "engine/handle.h"

class ConfirmationDialogPopup;

namespace engine {
class Text;
}

namespace Kestrova::Utils::Debug::Console {

class ContentSavedData;

// One row of the Saved Data tab: the snapshot's date and name, a load button (no question asked)
// and a delete button (asked first in the tab's popup).
class SavedDataSnapshotEntry : public engine::Component {
  ENGINE_CLASS(SavedDataSnapshotEntry, engine::Component)

 public:
  static constexpr const char* kNoSnapshotText = "Failed loading entry. Provided snapshot data is null.";

  engine::Handle<engine::Text> label;
  engine::Handle<ContentSavedData> content;
  std::shared_ptr<const SavedDataManager::GameSnapshot> snapshot;
  engine::Handle<ConfirmationDialogPopup> confirmation_popup;

  static void Describe(engine::ComponentBuilder<SavedDataSnapshotEntry>& d);

  SavedDataSnapshotEntry& Init(ContentSavedData& _content,
                               std::shared_ptr<const SavedDataManager::GameSnapshot> _snapshot);
  const std::shared_ptr<const SavedDataManager::GameSnapshot>& GetSnapshot() const { return snapshot; }
  void OnClickLoad();
  void OnClickDelete();
  void UpdateUI();
  // "yyyy-MM-dd HH:mm:ss <name>", the name without directory separators at its ends.
  static std::string GetFormattedLabel(const SavedDataManager::GameSnapshot& _snapshot);
};

}  // namespace Kestrova::Utils::Debug::Console
