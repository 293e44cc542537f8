/*
 * Recomputes a label's font size from the screen height and its anchors from a percentage
 * rectangle, sharing the anchor arithmetic with UICanvasScale.
 */
#include "framework/ui_text_scale.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "framework/ui_canvas_scale.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(UITextScale);

// The cast drops the fraction: ratio 10 at height 1080 gives 108, and ratio 2.5 at height 1334
// gives 33 from 33.35.
int UITextScale::FontSize(float ratio, int screenHeight) {
  // Multiplied before dividing, so whole percentages of whole heights are exact.
  return static_cast<int>(static_cast<double>(ratio) * screenHeight / 100.0);
}

void UITextScale::OnFirstFrame() {
  auto& self = object();
  if (auto* own = self.GetComponent<engine::Text>()) text = own->HandleAs<engine::Text>();
  if (auto* own = self.GetComponent<engine::RectTransform>()) rectTransform = own->HandleAs<engine::RectTransform>();
  Layout();
}

void UITextScale::OnFrame() { Layout(); }

void UITextScale::Layout() {
  // Text and transform are handled independently, so an object with only one of them still gets
  // that part laid out.
  if (engine::Text* label = text.get()) label->fontSize = FontSize(ratio, engine::GetScreen().height);
  if (engine::RectTransform* target = rectTransform.get()) {
    const auto [min, max] = UICanvasScale::Anchors(rect);
    target->SetAnchors(min, max);
  }
}

}  // namespace Vantor
