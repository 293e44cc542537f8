/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Setters
 * and pointer input all pass through Set, which clamps, rounds if asked, redraws and then
 * notifies. Pointer input first becomes a 0..1 position along the parent area and is then scaled
 * to the range.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Describe(ComponentBuilder<Slider>& d) {
  d.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// An empty range returns 0 instead of dividing by zero. A range running downwards works too: from
// 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs its low bound first, so the limits are sorted in case minValue is above
  // maxValue.
  float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) clamped = std::round(clamped);
  const bool changed = clamped != value_;
  value_ = clamped;
  // Redrawn even when the value is unchanged, because the range or direction may have changed
  // since the last call.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const bool reversed = IsReversed(direction);
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 min(0, 0), max(1, 1);
    if (reversed) (axis == 0 ? min.x : min.y) = 1 - n;
    else (axis == 0 ? max.x : max.y) = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 min(0, 0), max(1, 1);
    // Both anchors meet at one point on the axis, so the handle marks a place and is not
    // stretched. At 0.25 reversed, the fill spans 0.75..1 and the handle sits at 0.75.
    const float at = reversed ? 1 - n : n;
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
  const Rect r = area->rect();
  const int axis = AxisOf(direction);
  const float size = axis == 0 ? r.width : r.height;
  if (!(size > 0)) return;
  // With an area 200 wide, a pointer 50 from its left edge gives 0.25, or 0.75 when reversed; over
  // a range of 0 to 10 that becomes 2.5 or 7.5.
  float n = std::clamp(((axis == 0 ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
  if (IsReversed(direction)) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  // Passes the stored value through Set again, so one written directly to the field is brought
  // into range and shown without raising the event.
  Set(value_, false);
}

}  // namespace engine
