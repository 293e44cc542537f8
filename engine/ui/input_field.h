#pragma once

#include <string>

#include "engine/input.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

// Editable text (UTF-8; the caret counts code points). A click focuses it while interactable; while
// focused, typed text comes through TypeText (or the UI module's TypeText, which goes to the focused
// field), and the keys Backspace, Delete, Left and Right arrows edit and move the caret, Return
// submits: `onSubmit` and `onEndEdit` get the text and the field loses focus. `characterLimit` > 0
// caps the length. `placeholder` is shown while the text is empty.
class InputField : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(InputField, Selectable)

 public:
  int characterLimit = 0;
  Handle<Graphic> placeholder;
  UiValueEvent<std::string> onValueChanged;
  UiValueEvent<std::string> onEndEdit;
  UiValueEvent<std::string> onSubmit;

  static void Describe(ComponentBuilder<InputField>& d);

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Inserts text at the caret (only while focused).
  void TypeText(const std::string& utf8);
  // Applies an editing key (only while focused).
  void SendKey(KeyCode key);
  void Submit();

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Changed(bool notify);
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
