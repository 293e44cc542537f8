#pragma once

#include <string>

#include "engine/input.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class Image;
class Text;

// Editable text (UTF-8; the caret counts code points). A click focuses it while interactable; while
// focused, typed text comes through TypeText (or the UI module's TypeText, which goes to the focused
// field), and the keys Backspace, Delete, Left and Right arrows edit and move the caret, Return
// submits: `onSubmit` and `onEndEdit` get the text and the field loses focus. `characterLimit` > 0
// caps the length. `placeholder` is shown while the text is empty.
//
// The text is shown by `textComponent` (a Text, usually a child), which gets the field's text as
// written (rich-text tags are not interpreted); a `Password` field shows one `asteriskChar` per
// character instead and never puts its text on the clipboard. Ctrl+C while focused copies the text. While focused, a
// caret `caretWidth` wide and one line tall stands before the character at the caret, in `caretColor`, blinking
// `caretBlinkRate` times a second (0: steady); it is drawn by an image the field adds under the text's object.
class InputField : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(InputField, Selectable)

 public:
  enum class ContentType { Standard = 0, Password = 1 };

  ContentType contentType = ContentType::Standard;
  char asteriskChar = '*';
  int characterLimit = 0;
  Handle<Graphic> placeholder;
  Handle<Text> textComponent;
  Color caretColor = Color(0.2f, 0.2f, 0.2f, 1);
  float caretWidth = 1.0f;
  float caretBlinkRate = 0.85f;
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
  // Puts the text on the clipboard; a password field refuses.
  void Copy();
  // What the text component shows: the text, or one asterisk per character of a password.
  std::string shownText() const;

  // Where the caret stands, in the text component's local space (empty without one).
  Rect caretRect();
  // The image drawing the caret (none until the field is first focused).
  Handle<Image> caret() const { return caretImage_; }

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Changed(bool notify);
  // Copies the text to the text component and shows or hides the placeholder and caret.
  void Refresh();
  void PlaceCaret();
  Handle<Image> caretImage_;
  float blinkTime_ = 0;
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
