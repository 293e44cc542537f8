#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// The name popup of the Saved Data tab: its confirm button is usable only while the typed name,
// trimmed of white space, is a snapshot name. Open shows it empty; its buttons answer and close it.
class CreateSnapshotPopup : public engine::Component {
  ENGINE_CLASS(CreateSnapshotPopup, engine::Component)

 public:
  // The confirmed text as typed (the tab trims it).
  engine::CallbackList<const std::string&> ConfirmedEvent;
  engine::CallbackList<> CanceledEvent;

  engine::Handle<engine::Button> cancel_button;
  engine::Handle<engine::Button> confirm_button;
  engine::Handle<engine::InputField> input_field;
  // The last text typed; none before the first change.
  std::optional<std::string> input_text;

  // What file names may not hold here: NUL, "/" and "\".
  static const std::set<char>& invalid_chars();

  static void Describe(engine::ComponentBuilder<CreateSnapshotPopup>& d);

  // Shows the popup with an empty field (no input text, so the confirm button is off).
  void Open();
  void Close();
  void OnConfirmed();
  void OnCanceled();
  void OnInputChanged(const std::string& text);
  // False for no text, a text that is blank or "." or ".." once trimmed, or one holding an invalid
  // or control character.
  static bool ValidateInput(const std::optional<std::string>& text);
  // The text without the white space at both ends.
  static std::string Trimmed(const std::string& text);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void UpdateConfirmButton();
  int cancelListener_ = 0;
  int confirmListener_ = 0;
  int inputListener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
