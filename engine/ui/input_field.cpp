/*
 * Edits one line of UTF-8 text through a text component and a caret image. The caret is a code
 * point index while the string is cut by byte offset, so edits convert through CodePoints. The
 * methods that change the text end in Changed, which applies the limit, keeps the caret in range,
 * redraws and then notifies. Typing and keys act only while the field has focus, from
 * ActivateInputField to DeactivateInputField; OnFrame polls the editing keys, while characters
 * arrive through TypeText.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/clipboard.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

namespace {

// Byte offsets of each code point's start, plus the end.
std::vector<std::size_t> CodePoints(const std::string& s) {
  std::vector<std::size_t> starts;
  // Continuation bytes have the form 10xxxxxx and are skipped: "a" followed by a two-byte
  // character gives 0, 1, 3. The end entry lets a caret behind the last character be looked up
  // too.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

int Length(const std::string& s) { return static_cast<int>(CodePoints(s).size()) - 1; }

}  // namespace

void InputField::Describe(ComponentBuilder<InputField>& d) {
  d.Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("placeholder", &InputField::placeholder)
      .Field("textComponent", &InputField::textComponent)
      .Field("caretColor", &InputField::caretColor)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("SetText", &InputField::SetText)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetText(const std::string& text) {
  const bool changed = text != text_;
  text_ = text;
  Changed(changed);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = text;
  Changed(false);
}

void InputField::Changed(bool notify) {
  // The cut falls on a code point's start, so no character is split.
  if (characterLimit > 0 && Length(text_) > characterLimit) text_.resize(CodePoints(text_)[static_cast<std::size_t>(characterLimit)]);
  caret_ = std::clamp(caret_, 0, Length(text_));
  blinkTime_ = 0;
  Refresh();
  // Last, so listeners see the text, caret and display already updated.
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, Length(text_));
  blinkTime_ = 0;
  PlaceCaret();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    t->supportRichText = false;
    t->SetText(shownText());
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
  PlaceCaret();
}

Rect InputField::caretRect() {
  Text* t = textComponent.get();
  if (!t) return Rect();
  const TextLayout& layout = t->layout();
  const auto& characters = layout.characters();
  const auto& lines = layout.lines();
  const auto at = static_cast<std::size_t>(caret_);
  if (!characters.empty() && !lines.empty()) {
    // The caret sits at the left of the character it precedes, or behind the last one: for "ab"
    // and caret 2 that is the x plus the advance of "b".
    const bool inside = at < characters.size();
    const TextLayout::Character& c = inside ? characters[at] : characters.back();
    const TextLayout::Line& line = lines[static_cast<std::size_t>(std::clamp(c.line, 0, static_cast<int>(lines.size()) - 1))];
    const float x = inside ? c.x : c.x + c.advance;
    return Rect(x, line.top - line.height, caretWidth, line.height);
  }
  // Nothing typed: where the first character would go.
  const Rect box = t->rectTransform().rect();
  const std::shared_ptr<Font> font = t->font ? t->font : Font::Default();
  const float height = font ? font->lineHeight(static_cast<float>(t->fontSize)) : static_cast<float>(t->fontSize);
  // A factor of 0 puts the line at the top of the box; with height 40, line height 20 and 0.5 it
  // starts 10 lower.
  const float top = box.yMax() - (box.height - height) * VerticalFactor(t->alignment);
  return Rect(box.x + box.width * HorizontalFactor(t->alignment), top - height, caretWidth, height);
}

void InputField::PlaceCaret() {
  Image* image = caretImage_.get();
  if (!image) return;
  // Lit for the first half of each blink: at rate 1, 0.3 seconds is lit and 0.7 dark. A rate of 0
  // or less keeps it on.
  const bool lit = caretBlinkRate <= 0 || std::fmod(blinkTime_ * caretBlinkRate, 1.0f) < 0.5f;
  // Leaves the image off without a text component, which the code after the return relies on.
  image->SetEnabled(focused_ && lit && textComponent.get());
  if (!image->enabled()) return;
  const Rect r = caretRect();
  RectTransform& rt = image->rectTransform();
  // Anchored at the text's pivot, so the anchored position is a point of the text's local space.
  const Vector2 pivot = textComponent->rectTransform().pivot();
  rt.SetAnchors(pivot, pivot);
  rt.SetPivot(Vector2(0, 0));
  rt.SetAnchoredPosition(Vector2(r.x, r.y));
  rt.SetSizeDelta(Vector2(r.width, r.height));
  image->color = caretColor;
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = Length(text_);
  blinkTime_ = 0;
  // The caret image is made on first use, and again if its handle no longer resolves; as a child
  // of the text it moves with it.
  if (Text* t = textComponent.get(); t && !caretImage_.get()) {
    Handle<Object> o = Object::Create("Caret", &t->object());
    o->AddComponent<RectTransform>();
    Image* image = o->AddComponent<Image>();
    image->raycastTarget = false;
    caretImage_ = image->HandleAs<Image>();
  }
  Refresh();
  Engine::Current().GetModule<UiModule>().SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so a call back into this method from a listener returns at once and the end is
  // reported once.
  focused_ = false;
  if (UiModule* m = Engine::Current().FindModule<UiModule>(); m && m->focusedInputField() == this)
    m->SetFocusedInputField(nullptr);
  PlaceCaret();
  onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
  if (!focused_) return;
  std::string insert;
  for (char ch : utf8)
    if (ch != '\n' && ch != '\r') insert += ch;
  if (characterLimit > 0) {
    // Counted in code points: limit 5 with 3 present leaves room for 2, and the rest of the insert
    // is dropped.
    const int room = characterLimit - Length(text_);
    if (room <= 0) return;
    const auto points = CodePoints(insert);
    if (Length(insert) > room) insert.resize(points[static_cast<std::size_t>(room)]);
  }
  if (insert.empty()) return;
  const auto points = CodePoints(text_);
  text_.insert(points[static_cast<std::size_t>(caret_)], insert);
  caret_ += Length(insert);
  Changed(true);
}

void InputField::SendKey(KeyCode key) {
  if (!focused_) return;
  const auto points = CodePoints(text_);
  const auto at = static_cast<std::size_t>(caret_);
  switch (key) {
    case KeyCode::Backspace:
      if (caret_ > 0) {
        // Removes the whole character before the caret; for a two-byte one the offsets differ by
        // 2.
        text_.erase(points[at - 1], points[at] - points[at - 1]);
        --caret_;
        Changed(true);
      }
      break;
    case KeyCode::Delete:
      if (caret_ < Length(text_)) {
        text_.erase(points[at], points[at + 1] - points[at]);
        Changed(true);
      }
      break;
    case KeyCode::LeftArrow: SetCaretPosition(caret_ - 1); break;
    case KeyCode::RightArrow: SetCaretPosition(caret_ + 1); break;
    case KeyCode::Return: Submit(); break;
    default: break;
  }
}

void InputField::Submit() {
  if (!focused_) return;
  // onSubmit comes before the onEndEdit that deactivating raises.
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

std::string InputField::shownText() const {
  if (contentType != ContentType::Password) return text_;
  // One mark per code point, so the caret index fits the shown text as it does the real one.
  return std::string(static_cast<std::size_t>(Length(text_)), asteriskChar);
}

void InputField::Copy() {
  if (contentType == ContentType::Password) return;
  Engine::Current().GetModule<Clipboard>().SetText(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

// Text loaded through the described field bypasses SetText, so it is brought to the display here.
void InputField::OnFirstFrame() { Refresh(); }

void InputField::OnFrame() {
  Selectable::OnFrame();
  if (!focused_) return;
  const Input& input = Engine::Current().input();
  for (KeyCode key : {KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Return})
    if (input.GetKeyDown(key)) SendKey(key);
  // Return, or a listener, may have ended the edit in the loop.
  if (!focused_) return;
  const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  if (control && input.GetKeyDown(KeyCode::C)) Copy();
  // Unscaled time keeps the caret blinking while the time scale is 0.
  blinkTime_ += Engine::Current().time().unscaledDeltaTime;
  PlaceCaret();
}

void InputField::OnDisabled() { DeactivateInputField(); }

}  // namespace engine
