/*
 * Holds a value and a handle size and shows them by anchoring the handle inside its parent, the
 * track. A press or drag is mapped into the track's space, turned into a value and passed to
 * SetValue, which notifies listeners only when the value changes. SetValueWithoutNotify is for an
 * owner that mirrors its own state into the bar.
 */
#include "engine/ui/scrollbar.h"

#include "engine/object.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::Describe(ComponentBuilder<Scrollbar>& d) {
  d.Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValue(float v) {
  const float clamped = std::clamp(v, 0.0f, 1.0f);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction);
  // The handle can travel only the part of the track it does not cover. Value 0.25 with size 0.2
  // gives movement 0.2, so it spans 0.2..0.4, or 0.6..0.8 when reversed.
  const float movement = (1 - size_) * value_;
  float lo = movement, hi = movement + size_;
  if (IsReversed(direction)) {
    lo = 1 - movement - size_;
    hi = 1 - movement;
  }
  Vector2 min(0, 0), max(1, 1);
  (axis == 0 ? min.x : min.y) = lo;
  (axis == 0 ? max.x : max.y) = hi;
  handle->SetAnchors(min, max);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* handle = handleRect.get();
  RectTransform* track = handle ? handle->parentRect() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, local)) return;
  const Rect r = track->rect();
  const int axis = AxisOf(direction);
  const float length = (axis == 0 ? r.width : r.height) * (1 - size_);
  // A handle that fills the track has no travel, so the value stays as it is.
  if (!(length > 0)) return;
  const float handleHalf = (axis == 0 ? r.width : r.height) * size_ * 0.5f;
  // Puts the handle's centre under the pointer. On a track 200 long with size 0.2, length is 160
  // and handleHalf 20, so a pointer at 100 gives 0.5. Results outside 0..1 are clamped by
  // SetValue.
  float v = ((axis == 0 ? local.x - r.x : local.y - r.y) - handleHalf) / length;
  if (IsReversed(direction)) v = 1 - v;
  SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

void Scrollbar::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

}  // namespace engine
