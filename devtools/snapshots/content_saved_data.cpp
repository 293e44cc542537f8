/*
 * Turns the snapshot controller's listings and events into rows, an info line and a sort order on
 * a console tab. CreateSnapshotEntries is the one way to new rows: showing the tab, a login, a
 * save, a refresh and a deletion lead to it, and it starts ListAndRebuild, which fetches, replaces
 * the rows and ends in Sort. Listeners come in two sets that must stay paired: OnCreate with
 * OnRemoved, and OnEnabled with OnDisabled. The controller answers through its events, so handlers
 * clear the info line before they call it, not after.
 */
#include "devtools/snapshots/content_saved_data.h"

#include <algorithm>

#include "devtools/snapshots/confirmation_dialog_popup.h"
#include "devtools/snapshots/create_snapshot_popup.h"
#include "devtools/snapshots/login_form.h"
#include "devtools/snapshots/saved_data_snapshot_entry.h"
#include "engine/compare_info.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentSavedData);

using SavedDataManager::GameSnapshot;
using SavedDataManager::GameSnapshotController;
using SavedDataManager::SnapshotStorageType;

// The two click handlers are registered by name because no code in this class attaches them to a
// button. The rows in entries are not registered: they are rebuilt at run time.
void ContentSavedData::Describe(engine::ComponentBuilder<ContentSavedData>& d) {
  d.Field("storage_type", &ContentSavedData::storage_type)
      .Field("snapshot_entry_template", &ContentSavedData::snapshot_entry_template)
      .Field("popup", &ContentSavedData::popup)
      .Field("info_text", &ContentSavedData::info_text)
      .Field("snapshots_group", &ContentSavedData::snapshots_group)
      .Field("create_snapshot_popup", &ContentSavedData::create_snapshot_popup)
      .Field("sort_parameter_dropdown", &ContentSavedData::sort_parameter_dropdown)
      .Field("sort_order_dropdown", &ContentSavedData::sort_order_dropdown)
      .Field("refresh_entries_button", &ContentSavedData::refresh_entries_button)
      .Field("login_screen", &ContentSavedData::login_screen)
      .Method("OnResetClicked", &ContentSavedData::OnResetClicked)
      .Method("OnRefreshEntriesClicked", &ContentSavedData::OnRefreshEntriesClicked);
}

// Null when no popup is set, so a caller has to check.
ConfirmationDialogPopup* ContentSavedData::GetPopup() const { return popup.get(); }

// ---- Hooks ----

void ContentSavedData::OnCreate() {
  entries.clear();
  // An option's index is read back as the enum value, so the texts must stand in enum order:
  // "Name" at 0 is SortByParameter::Name and "Date" at 1 is SortByParameter::Date. The order
  // dropdown below keeps the same rule.
  if (engine::Dropdown* dropdown = sort_parameter_dropdown.get()) {
    dropdown->SetOptions({"Name", "Date"});
    dropdown->SetValueWithoutNotify(static_cast<int>(SortByParameter::Date));
  }
  if (engine::Dropdown* dropdown = sort_order_dropdown.get()) {
    dropdown->SetOptions({"ASC", "DSC"});
    dropdown->SetValueWithoutNotify(static_cast<int>(SortByOrder::DSC));
  }
  // A local tab stops here, so its three lifetime listener ids keep the value 0.
  if (storage_type != SnapshotStorageType::Online) return;
  // Added here and not in OnEnabled, so a failure that arrives while the tab is hidden still sets
  // the info line.
  failedListener_ = GameSnapshotController::FailedCommunicatingWithServerEvent.Add([this] {
    SetInfoText("Failed communicating with server.", Message{"", Message::Type::Error}.GetTextColor());
  });
  if (LoginForm* form = login_screen.get()) {
    loggedInListener_ = form->LoggedInEvent.Add([this] { CreateSnapshotEntries(); });
    // The form hears the not-authenticated event as long as the tab lives, hidden or not.
    notAuthenticatedListener_ =
        GameSnapshotController::NotAuthenticatedActionEvent.Add([form = login_screen](const Message& message) {
          // The listener keeps a handle and looks the form up at each event, so a form that is
          // gone is skipped.
          if (LoginForm* shown = form.get()) shown->OnNotAuthenticatedAction(message);
        });
    form->Show();
  }
}

// The listeners added in OnCreate use this tab, so they have to go before it does.
void ContentSavedData::OnRemoved() {
  GameSnapshotController::FailedCommunicatingWithServerEvent.Remove(failedListener_);
  GameSnapshotController::NotAuthenticatedActionEvent.Remove(notAuthenticatedListener_);
  if (LoginForm* form = login_screen.get()) form->LoggedInEvent.Remove(loggedInListener_);
}

void ContentSavedData::OnEnabled() {
  // The new value is ignored because Sort reads both dropdowns itself.
  for (engine::Dropdown* dropdown : {sort_parameter_dropdown.get(), sort_order_dropdown.get()})
    if (dropdown) dropdown->onValueChanged.AddListener([this](const int&) { Sort(); });
  if (CreateSnapshotPopup* create = create_snapshot_popup.get())
    confirmedListener_ = create->ConfirmedEvent.Add([this](const std::string& name) { OnSaveSnapshot(name); });
  messageListener_ = GameSnapshotController::MessageEvent.Add([this](const Message& m) { OnReceivedMessage(m); });
  deletedListener_ = GameSnapshotController::OnSnapshotDeletedEvent.Add(
      [this](const std::shared_ptr<const GameSnapshot>& s) { OnSnapshotDeleted(s); });
  // An online tab without a session token lists nothing yet; the LoggedInEvent listener from
  // OnCreate does it after the login.
  if (storage_type == SnapshotStorageType::Local || GameSnapshotController::HasSessionToken()) CreateSnapshotEntries();
}

void ContentSavedData::OnDisabled() {
  DestroySnapshotEntries();
  // No ids are kept for these listeners, so the two dropdowns are emptied of all of them at once.
  for (engine::Dropdown* dropdown : {sort_parameter_dropdown.get(), sort_order_dropdown.get()})
    if (dropdown) dropdown->onValueChanged.RemoveAllListeners();
  if (CreateSnapshotPopup* create = create_snapshot_popup.get()) create->ConfirmedEvent.Remove(confirmedListener_);
  GameSnapshotController::MessageEvent.Remove(messageListener_);
  GameSnapshotController::OnSnapshotDeletedEvent.Remove(deletedListener_);
}

// ---- The rows ----

void ContentSavedData::CreateSnapshotEntries() {
  // A hidden tab lists again when it is shown.
  if (isActiveAndEnabled()) StartRoutine(ListAndRebuild());
}

engine::Routine ContentSavedData::ListAndRebuild() {
  // While another online operation runs the listing is refused (with a warning in the info line):
  // the rows stay.
  const bool refused = storage_type == SnapshotStorageType::Online && GameSnapshotController::Busy();
  // A refused online listing comes back as a finished, empty list, which looks just like a storage
  // without snapshots. That is why refused is worked out before this call.
  auto task = GameSnapshotController::GetSnapshots(storage_type);
  // A named wait: a temporary one in a co_await is destroyed twice by this compiler.
  const engine::WaitUntil done{[task] { return task.IsDone(); }};
  // A local listing is already finished here and goes on without a wait.
  if (!task.IsDone()) co_await done;
  if (refused) co_return;
  if (task.IsFaulted()) {
    engine::Engine::Current().log().Warning("ContentSavedData.CreateSnapshotEntries: " + task.Error());
    co_return;
  }
  const GameSnapshotController::Snapshots& snapshots = task.Result();
  // The old rows go only once a good result is in hand, so a refused or failed listing leaves them
  // on screen.
  DestroySnapshotEntries();
  engine::RectTransform* group = snapshots_group.get();
  if (!group || !snapshot_entry_template) co_return;
  for (const auto& snapshot : snapshots) {
    engine::Handle<engine::Object> row = engine::Instantiate(*snapshot_entry_template, &group->object());
    auto* entry = row ? row->GetComponent<SavedDataSnapshotEntry>() : nullptr;
    if (!entry) continue;
    entries.push_back(entry->Init(*this, snapshot).HandleAs<SavedDataSnapshotEntry>());
  }
  // The listing comes in no promised order; this gives the rows their places.
  Sort();
}

// Removes every child of the group, not just the rows in entries, so nothing else should be placed
// under it. Without a group only the list is emptied.
void ContentSavedData::DestroySnapshotEntries() {
  entries.clear();
  engine::RectTransform* group = snapshots_group.get();
  if (!group) return;
  // A copy: removing changes the children.
  const auto children = group->object().children();
  for (const auto& child : children) engine::RemoveImmediate(child.get());
}

void ContentSavedData::Sort() {
  const engine::Dropdown* parameterDropdown = sort_parameter_dropdown.get();
  const engine::Dropdown* orderDropdown = sort_order_dropdown.get();
  // A missing dropdown counts as 1, which is Date here and DSC below: newest first.
  const auto parameter = static_cast<SortByParameter>(parameterDropdown ? parameterDropdown->value() : 1);
  const bool ascending = (orderDropdown ? orderDropdown->value() : 1) == static_cast<int>(SortByOrder::ASC);
  // Drops rows that are gone or hold no snapshot, so that key can dereference both sides without a
  // check.
  std::erase_if(entries, [](const engine::Handle<SavedDataSnapshotEntry>& e) { return !e || !e->GetSnapshot(); });
  const engine::CompareInfo names(engine::CultureInfo::CurrentCulture());
  auto key = [&](const engine::Handle<SavedDataSnapshotEntry>& a, const engine::Handle<SavedDataSnapshotEntry>& b) {
    const GameSnapshot& x = *a->GetSnapshot();
    const GameSnapshot& y = *b->GetSnapshot();
    if (parameter == SortByParameter::Name) return names.Compare(x.name, y.name);
    return x.creation_date < y.creation_date ? -1 : (y.creation_date < x.creation_date ? 1 : 0);
  };
  // The direction flips the comparison instead of reversing the result, so rows with equal keys
  // keep their order both ways. With dates 10 and 20, key(20, 10) is 1, which puts 20 first under
  // DSC and last under ASC.
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    const int order = key(a, b);
    return ascending ? order < 0 : order > 0;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// ---- Buttons and events ----

void ContentSavedData::OnSaveSnapshot(const std::string& name) {
  ResetInfoText();
  // The popup hands over the text as typed, so it is trimmed here, the same way ValidateInput
  // trimmed it for its check.
  GameSnapshotController::CreateSnapshot(CreateSnapshotPopup::Trimmed(name), storage_type);
  if (storage_type == SnapshotStorageType::Online) {
    if (isActiveAndEnabled()) StartRoutine(RefreshAfterOnlineSave());
    return;
  }
  // A local snapshot is complete when CreateSnapshot returns, so it can be listed at once.
  CreateSnapshotEntries();
}

// Waits one second at least, then until the controller is idle. An upload of 0.4 seconds is listed
// after about 1 second, one of 3 seconds after about 3.
engine::Routine ContentSavedData::RefreshAfterOnlineSave() {
  co_await engine::WaitSecondsRealtime{kRefreshAfterOnlineSaveSeconds};
  // One snapshot operation runs at a time: a listing asked for while the upload still runs would be
  // refused, so it waits for the upload's end.
  const engine::WaitWhile uploading{[] { return GameSnapshotController::Busy(); }};
  if (GameSnapshotController::Busy()) co_await uploading;
  CreateSnapshotEntries();
}

void ContentSavedData::OnResetClicked() {
  ResetInfoText();
  // The reset raises its message before it returns, so the line was cleared first. The rows stay
  // as they are, since the snapshots folder is on the controller's exclude list.
  GameSnapshotController::ResetSavedData();
}

void ContentSavedData::OnRefreshEntriesClicked() {
  ResetInfoText();
  CreateSnapshotEntries();
}

void ContentSavedData::OnSnapshotDeleted(const std::shared_ptr<const GameSnapshot>& snapshot) {
  // Another storage type's deletion (an upload's temporary local copy) is not this tab's.
  if (!snapshot || snapshot->storage_type != storage_type) return;
  SetInfoText("Deleted '" + snapshot->name + "' snapshot", Message{"", Message::Type::Success}.GetTextColor());
  // The event names a snapshot and not its row, so the whole list is built again.
  CreateSnapshotEntries();
}

void ContentSavedData::OnReceivedMessage(const Message& message) { SetInfoText(message.text, message.GetTextColor()); }

// Without a text component the message is dropped silently.
void ContentSavedData::SetInfoText(const std::string& message, const engine::Color& color) {
  engine::Text* text = info_text.get();
  if (!text) return;
  text->color = color;
  text->SetText(message);
}

void ContentSavedData::ResetInfoText() {
  if (engine::Text* text = info_text.get()) text->SetText("");
}

}  // namespace Kestrova::Utils::Debug::Console
