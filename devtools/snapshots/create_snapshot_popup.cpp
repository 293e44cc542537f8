/*
 * Takes a snapshot name from an input field and passes it on only if it is valid. Each change of
 * the field lands in input_text, and both the confirm button's state and the last check in
 * OnConfirmed are worked out from that copy, not from the field. The button and field listeners
 * live from OnEnabled to OnDisabled.
 */
#include "devtools/snapshots/create_snapshot_popup.h"

#include <algorithm>

#include "devtools/snapshots/game_snapshot_controller.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(CreateSnapshotPopup);

using SavedDataManager::GameSnapshotController;

void CreateSnapshotPopup::Describe(engine::ComponentBuilder<CreateSnapshotPopup>& d) {
  d.Field("cancel_button", &CreateSnapshotPopup::cancel_button)
      .Field("confirm_button", &CreateSnapshotPopup::confirm_button)
      .Field("input_field", &CreateSnapshotPopup::input_field)
      .Method("Open", &CreateSnapshotPopup::Open)
      .Method("Close", &CreateSnapshotPopup::Close);
}

const std::set<char>& CreateSnapshotPopup::invalid_chars() {
  static const std::set<char> chars = {'\0', '/', '\\'};
  return chars;
}

std::string CreateSnapshotPopup::Trimmed(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  // The backward search stops at first, so a text of blanks only gives an empty range. For " ab "
  // first is index 1 and last is index 3, which leaves "ab".
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
  return std::string(first, last);
}

bool CreateSnapshotPopup::ValidateInput(const std::optional<std::string>& text) {
  if (!text) return false;
  // The name is checked as it will be used: trimmed.
  const std::string name = Trimmed(*text);
  if (name.empty()) return false;
  const auto& invalid = invalid_chars();
  if (std::any_of(name.begin(), name.end(), [&](char c) { return invalid.count(c) > 0; })) return false;
  // Refuses what the character set lets through: " .. " is trimmed to ".." and fails here.
  return GameSnapshotController::IsSnapshotName(name);
}

void CreateSnapshotPopup::Open() {
  input_text.reset();
  // Set without notifying, because OnInputChanged would turn the missing input_text into an empty
  // one.
  if (engine::InputField* field = input_field.get()) field->SetTextWithoutNotify("");
  object().SetActive(true);
  // Needed for a popup that is already open, where SetActive does not bring on OnEnabled again.
  UpdateConfirmButton();
}

void CreateSnapshotPopup::Close() { object().SetActive(false); }

void CreateSnapshotPopup::OnEnabled() {
  // A button answers, then closes the popup.
  if (engine::Button* button = cancel_button.get())
    cancelListener_ = button->onClick.AddListener([this] {
      OnCanceled();
      // Closing comes last: it hides the popup, and OnDisabled then removes this very listener.
      Close();
    });
  if (engine::Button* button = confirm_button.get())
    confirmListener_ = button->onClick.AddListener([this] {
      OnConfirmed();
      Close();
    });
  if (engine::InputField* field = input_field.get())
    inputListener_ = field->onValueChanged.AddListener([this](const std::string& text) { OnInputChanged(text); });
  UpdateConfirmButton();
}

void CreateSnapshotPopup::OnDisabled() {
  if (engine::Button* button = cancel_button.get()) button->onClick.RemoveListener(cancelListener_);
  if (engine::Button* button = confirm_button.get()) button->onClick.RemoveListener(confirmListener_);
  if (engine::InputField* field = input_field.get()) field->onValueChanged.RemoveListener(inputListener_);
}

void CreateSnapshotPopup::OnInputChanged(const std::string& text) {
  input_text = text;
  UpdateConfirmButton();
}

void CreateSnapshotPopup::UpdateConfirmButton() {
  if (engine::Button* button = confirm_button.get()) button->SetInteractable(ValidateInput(input_text));
}

void CreateSnapshotPopup::OnConfirmed() {
  // Only a valid name goes out, whatever pressed the button.
  if (!ValidateInput(input_text)) return;
  // A copy, so that a listener which calls Open, and so resets input_text, does not pull the text
  // away from those after it.
  const std::string text = *input_text;
  ConfirmedEvent.Raise(text);
}

void CreateSnapshotPopup::OnCanceled() { CanceledEvent.Raise(); }

}  // namespace Kestrova::Utils::Debug::Console
