/*
 * Sets the size of a box from the preferred size of its active text, then forces a layout rebuild.
 * SetText and OnFrame both go through UpdateLayout, and sizeUpdated tells OnFrame whether a pass
 * is still owed.
 */
#include "club/ui/dynamic_layout_text.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(DynamicLayoutText);

void DynamicLayoutText::Describe(engine::ComponentBuilder<DynamicLayoutText>& d) {
  d.Field("rectTransform", &DynamicLayoutText::rectTransform)
      .Field("regularText", &DynamicLayoutText::regularText)
      .Field("text", &DynamicLayoutText::text)
      .Field("richText", &DynamicLayoutText::richText)
      .Field("maxWidth", &DynamicLayoutText::maxWidth)
      .Field("minHeight", &DynamicLayoutText::minHeight)
      .Field("padding", &DynamicLayoutText::padding)
      .Method("SetText", &DynamicLayoutText::SetText);
}

std::string DynamicLayoutText::MessageText() const {
  const engine::Text* active = Active();
  return active ? active->text : std::string();
}

void DynamicLayoutText::SetText(const std::string& value) {
  if (engine::Text* active = Active()) active->SetText(value);
  // UpdateLayout does not touch this flag, so clearing it here is what brings the second pass in
  // the next frame.
  sizeUpdated = false;
  UpdateLayout();
}

void DynamicLayoutText::SetColor(const engine::Color& color) {
  if (engine::Text* active = Active()) active->color = color;
}

engine::Color DynamicLayoutText::GetColor() const {
  const engine::Text* active = Active();
  return active ? active->color : engine::Color::White();
}

engine::Vector2 DynamicLayoutText::GetPreferredSizeDelta() const {
  const engine::Text* active = Active();
  if (!active) return engine::Vector2(0, 0);
  // Padding counts towards the limit. With a maxWidth of 650 and a padding.x of 20, a text 600
  // wide gives a box 620 wide at minimum height, while one 640 wide reaches 660 and gets 650 with
  // the text's own height.
  const float w = active->preferredWidth() + padding.x;
  if (w >= maxWidth) return engine::Vector2(maxWidth, active->preferredHeight() + padding.y);
  return engine::Vector2(w, minHeight + padding.y);
}

void DynamicLayoutText::UpdateLayout() {
  engine::RectTransform* rect = rectTransform.get();
  // Without a box or an active text the old size stays, rather than shrinking to the zero size
  // that GetPreferredSizeDelta would return.
  if (!rect || !Active()) return;
  rect->SetSizeDelta(GetPreferredSizeDelta());
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void DynamicLayoutText::OnFrame() {
  if (sizeUpdated) return;
  UpdateLayout();
  sizeUpdated = true;
}

}  // namespace Kestrova::Subscription::UI
