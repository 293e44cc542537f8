/*
 * Scrolls a content rectangle inside a view by changing the content's anchored position, with both
 * rectangles kept as min and max corners in the view's local space. The drag and wheel handlers
 * move the content at once. The late frame step then springs it back or lets it glide, measures
 * drag velocity, refreshes the scroll bars and raises the change event. UpdateBounds has to run
 * before CalculateOffset, which reads the stored corners and takes a delta from the content's
 * current position.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scrollbar.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Describe(ComponentBuilder<ScrollRect>& d) {
  d.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Without a view the stored corners stay as they were. Without content the content corners equal
// the view's, so offsets and hidden length come out as zero.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view) return;
  const Rect vr = view->rect();
  viewMin_ = Vector2(vr.xMin(), vr.yMin());
  viewMax_ = Vector2(vr.xMax(), vr.yMax());
  if (!c) {
    contentMin_ = viewMin_;
    contentMax_ = viewMax_;
    return;
  }
  // Corners go from content space to view space, so scaled or rotated content is measured by the
  // upright box around its four transformed corners.
  const Matrix4x4 toView = view->transform().worldToLocalMatrix() * c->transform().localToWorldMatrix();
  bool first = true;
  for (const Vector3& corner : c->GetLocalCorners()) {
    const Vector3 p = toView.MultiplyPoint3x4(corner);
    const Vector2 q(p.x, p.y);
    // The first corner replaces the result of the previous call; merging with it would keep the
    // box from ever shrinking.
    contentMin_ = first ? q : Vector2::Min(contentMin_, q);
    contentMax_ = first ? q : Vector2::Max(contentMax_, q);
    first = false;
  }
  // Content smaller than the view grows to the view's size about its pivot.
  const Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float& lo = axis == 0 ? contentMin_.x : contentMin_.y;
    float& hi = axis == 0 ? contentMax_.x : contentMax_.y;
    const float viewSize = axis == 0 ? viewMax_.x - viewMin_.x : viewMax_.y - viewMin_.y;
    // With a view 100 wide, content 60 wide and pivot 0.5, extra is 40 and each side moves out by
    // 20. With pivot 0 only the high side moves, by 40.
    const float extra = viewSize - (hi - lo);
    if (extra > 0) {
      const float p = axis == 0 ? pivot.x : pivot.y;
      lo -= extra * p;
      hi += extra * (1 - p);
    }
  }
}

// Returns the correction to add after moving by `delta` so that no gap shows between a content
// edge and the view edge. With the view at 0..100, content at 0..300 and delta.x 20, the left edge
// would sit at 20, so offset.x is -20. A disabled axis yields 0. Since UpdateBounds makes the
// content at least as large as the view, an axis has a gap on one side at most.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0, 0);
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentMin_, max = contentMax_;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > viewMin_.x) offset.x = viewMin_.x - min.x;
    else if (max.x < viewMax_.x) offset.x = viewMax_.x - max.x;
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < viewMax_.y) offset.y = viewMax_.y - max.y;
    else if (min.y > viewMin_.y) offset.y = viewMin_.y - min.y;
  }
  return offset;
}

// Turns the distance pulled past an edge into a smaller one that keeps its sign and approaches,
// but does not reach, the view size. For a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100,
// about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  // Written as a negation so that NaN is turned away along with zero and negative sizes, before
  // the division.
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A disabled axis keeps its current coordinate, so callers may compute both axes freely. The
// corners are measured again after a move so that a following CalculateOffset starts from the new
// place.
void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!isActiveAndEnabled() || !view || !content) return;
  UpdateBounds();
  // The drag starts only once the pointer has been mapped into the view; until `dragging_` is set,
  // OnDrag does nothing.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!dragging_ || !view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so errors do not add up and the
  // resistance is not applied to an already damped position.
  Vector2 position = contentStart_ + (local - pointerStart_);
  // The corners describe the content where it is now, so the delta is taken from the current
  // position and not from contentStart_.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  // Adding the offset has put the edge flush with the view; taking away the damped offset lets it
  // out again by less. Pulled 100 past the left of a view 100 wide, offset.x is -100 and the
  // content ends about 35.5 past the edge.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewMax_.x - viewMin_.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewMax_.y - viewMin_.y);
  }
  SetContentPosition(position);
}

// The velocity is kept, and the next OnLateFrame carries on from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.delta;
  // A wheel on a horizontal-only view scrolls it sideways.
  if (horizontal && !vertical && delta.x == 0) delta.x = -delta.y;
  Vector2 position = content->anchoredPosition();
  position.x += delta.x * scrollSensitivity;
  // Subtracted, so a positive wheel delta lowers the content and brings its upper part into view.
  position.y -= delta.y * scrollSensitivity;
  // Only Clamped is corrected here. Elastic content may pass the edge and is pulled back by
  // OnLateFrame, more slowly while `scrolling_` is set.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
  scrolling_ = true;
  SetContentPosition(position);
}

// Runs in a fixed order: move the content, measure velocity against previousPosition_, then
// overwrite previousPosition_, and notify last so listeners find the scroll bars already updated.
void ScrollRect::OnLateFrame() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float dt = Engine::Current().time().unscaledDeltaTime;
  const Vector2 offset = CalculateOffset(Vector2(0, 0));
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0)) && dt > 0) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      const float o = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && o != 0) {
        const float smooth = elasticity * (scrolling_ ? 3.0f : 1.0f);
        // The target p + o is the place where the edge lies flush. `v` is passed by reference and
        // kept between frames, so the speed of a released drag flows into the spring.
        p = Mathf::SmoothDamp(p, p + o, v, smooth, std::numeric_limits<float>::infinity(), dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame length: at 0.135, a speed
        // of 1000 falls to 135 after one second, however many frames that takes.
        v *= std::pow(decelerationRate, dt);
        // The decay alone would approach zero without end, so speeds under one unit per second are
        // cut to rest.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vector2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
    // Blends towards the newest speed, by 0.2 for a frame of 0.02 seconds, so one uneven frame
    // does not decide the release speed.
    velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
  }
  // Comparing positions also catches moves made outside this method, such as those from a scroll
  // bar listener.
  const bool moved = c->anchoredPosition() != previousPosition_;
  previousPosition_ = c->anchoredPosition();
  scrolling_ = false;
  UpdateScrollbars(CalculateOffset(Vector2(0, 0)));
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

// The share of the hidden length that lies before the view's low edge. With the view at 0..100 and
// content at -50..250, 200 is hidden and the result is 50 / 200 = 0.25. Content pulled past an
// edge gives values below 0 or above 1.
Vector2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float cMin = axis == 0 ? contentMin_.x : contentMin_.y, cMax = axis == 0 ? contentMax_.x : contentMax_.y;
    const float vMin = axis == 0 ? viewMin_.x : viewMin_.y, vMax = axis == 0 ? viewMax_.x : viewMax_.y;
    const float hidden = (cMax - cMin) - (vMax - vMin);
    float v;
    // Nothing is hidden, so there is no length to divide by; the result is one end or the other.
    if (hidden <= 0) v = vMin > cMin ? 1.0f : 0.0f;
    else v = (vMin - cMin) / hidden;
    (axis == 0 ? out.x : out.y) = v;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
  SetNormalizedPositionOnAxis(value.x, 0);
  SetNormalizedPositionOnAxis(value.y, 1);
}

// The inverse of normalizedPosition. With the view at 0..100 and content at -50..250, a value of
// 0.5 wants the low edge at -100, so the content moves by -50. The glide on this axis is dropped
// so that it does not carry the content off the requested place.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float cMin = axis == 0 ? contentMin_.x : contentMin_.y, cMax = axis == 0 ? contentMax_.x : contentMax_.y;
  const float vMin = axis == 0 ? viewMin_.x : viewMin_.y, vMax = axis == 0 ? viewMax_.x : viewMax_.y;
  const float hidden = (cMax - cMin) - (vMax - vMin);
  const float wantedMin = vMin - value * hidden;
  Vector2 p = c->anchoredPosition();
  (axis == 0 ? p.x : p.y) += wantedMin - cMin;
  if (p != c->anchoredPosition()) {
    c->SetAnchoredPosition(p);
    velocity_ = axis == 0 ? Vector2(0, velocity_.y) : Vector2(velocity_.x, 0);
    UpdateBounds();
  }
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
  const Vector2 n = normalizedPosition();
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    const float content = axis == 0 ? contentMax_.x - contentMin_.x : contentMax_.y - contentMin_.y;
    const float view = axis == 0 ? viewMax_.x - viewMin_.x : viewMax_.y - viewMin_.y;
    const float o = std::fabs(axis == 0 ? offset.x : offset.y);
    // The handle shows the visible share and shrinks while the content is pulled past an edge:
    // view 100, content 400 and offset 20 give 0.2 instead of 0.25.
    bar->SetSize(content > 0 ? std::clamp((view - o) / content, 0.0f, 1.0f) : 1.0f);
    // A notifying call would come back through the listener set in OnEnabled, with the value
    // clamped to 0..1, and would cancel both the overstretch and the velocity.
    bar->SetValueWithoutNotify(axis == 0 ? n.x : n.y);
  };
  update(horizontalScrollbar.get(), 0);
  update(verticalScrollbar.get(), 1);
}

// The listeners capture `this`, so OnDisabled has to remove them by the stored ids. Recording the
// position here keeps the first late frame from reporting a move that did not happen.
void ScrollRect::OnEnabled() {
  if (Scrollbar* h = horizontalScrollbar.get())
    scrollbarListenerH_ = h->onValueChanged.AddListener([this](const float& v) { SetNormalizedPositionOnAxis(v, 0); });
  if (Scrollbar* v = verticalScrollbar.get())
    scrollbarListenerV_ = v->onValueChanged.AddListener([this](const float& x) { SetNormalizedPositionOnAxis(x, 1); });
  if (RectTransform* c = content.get()) previousPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisabled() {
  if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.RemoveListener(scrollbarListenerH_);
  if (Scrollbar* v = verticalScrollbar.get()) v->onValueChanged.RemoveListener(scrollbarListenerV_);
  dragging_ = false;
  velocity_ = Vector2(0, 0);
}

}  // namespace engine
