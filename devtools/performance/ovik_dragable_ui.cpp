/*
 * Moves a panel with the pointer and toggles it between two states. The start of a drag records
 * the distance from pointer to panel, and later drag events add it to the new pointer position.
 * The button's click runs ToggleExpanded, which lets a derived class react before the panel is
 * measured and resized.
 */
#include "devtools/performance/ovik_dragable_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::PerformanceMonitor {

ENGINE_REGISTER_COMPONENT(OvikDragableUI);

void OvikDragableUI::Describe(engine::ComponentBuilder<OvikDragableUI>& d) {
  d.Field("expandCollapseButton", &OvikDragableUI::expandCollapseButton)
      .Field("expandCollapseButtonText", &OvikDragableUI::expandCollapseButtonText)
      .Field("rootPanel", &OvikDragableUI::rootPanel)
      .Method("ToggleExpanded", &OvikDragableUI::ToggleExpanded);
}

void OvikDragableUI::OnCreate() {
  if (auto* own = GetComponent<engine::RectTransform>()) rectTransform = own->HandleAs<engine::RectTransform>();
  // The listener holds a handle and checks it on each click instead of keeping a bare pointer; its
  // id is stored so that OnRemoved can detach it.
  if (engine::Button* button = expandCollapseButton.get())
    clickListener_ = button->onClick.AddListener([self = HandleAs<OvikDragableUI>()] {
      if (OvikDragableUI* panel = self.get()) panel->ToggleExpanded();
    });
  if (engine::Text* label = expandCollapseButtonText.get()) label->SetText(EXPAND_TEXT);
}

void OvikDragableUI::OnRemoved() {
  if (engine::Button* button = expandCollapseButton.get()) button->onClick.RemoveListener(clickListener_);
}

void OvikDragableUI::OnBeginDrag(engine::PointerEventData& eventData) {
  position = engine::Vector3(eventData.position.x, eventData.position.y, 0);
  // With the panel at (100, 200) and the pointer at (110, 190) the offset is (-10, 10), so
  // dragging to (150, 190) puts the panel at (140, 200).
  offset = transform().position() - position;
}

void OvikDragableUI::OnDrag(engine::PointerEventData& eventData) {
  position = engine::Vector3(eventData.position.x, eventData.position.y, 0);
  MoveTo(position + offset);
}

// A panel with a rectangle moves through it, so that the next layout pass keeps it there.
void OvikDragableUI::MoveTo(const engine::Vector3& world) {
  engine::RectTransform* rect = rectTransform.get();
  engine::Transform* parent = transform().parent();
  if (!rect || !parent) {
    transform().SetPosition(world);
    return;
  }
  const engine::Vector3 local = parent->InverseTransformPoint(world);
  const engine::Vector3& current = transform().localPosition();
  // Anchored and local positions are measured from different origins, so the local movement is
  // added instead of the local position being assigned.
  rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(local.x - current.x, local.y - current.y));
}

void OvikDragableUI::ToggleExpanded() {
  expanded = !expanded;
  if (engine::Text* label = expandCollapseButtonText.get()) label->SetText(expanded ? COLLAPSE_TEXT : EXPAND_TEXT);
  if (expanded)
    OnExpand();
  else
    OnCollapse();
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  // The hooks have already run, so the rebuild and the sum below work on the children's new state.
  // Children of 40 and 60 give a panel height of 150.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  float height = 50;
  for (const auto& child : object().children())
    if (const auto* childRect = child->GetComponent<engine::RectTransform>()) height += childRect->rect().height;
  rect->SetSizeWithCurrentAnchors(1, height);
}

}  // namespace Kestrova::PerformanceMonitor
