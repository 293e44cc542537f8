#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/pointer/initialize_potential_drag_handler.h"
#include "engine/ui/ui_scroll_handler.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// Moves `content` inside `viewport` (its own rectangle when unset) by dragging and by the mouse
// wheel, along the enabled axes. Content smaller than the viewport counts as the viewport's size.
// Elastic lets the content be dragged past its edges against a rubber-band resistance and springs
// it back over about `elasticity` seconds when released; Clamped never lets it past. Released with
// `inertia`, the content keeps its drag velocity, slowing by `decelerationRate` per second. Scroll
// bars show and set the normalised position (0 left/bottom .. 1 right/top); `onValueChanged` gets it
// whenever the content moves.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public UiScrollHandler {
  ENGINE_BUILTIN_CLASS(ScrollRect, Component)

 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  UiValueEvent<Vector2> onValueChanged;

  static void Describe(ComponentBuilder<ScrollRect>& d);

  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  Vector2 normalizedPosition();
  void SetNormalizedPosition(const Vector2& value);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
  void StopMovement() { velocity_ = Vector2(0, 0); }

  // A press on the view stops its glide.
  void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  RectTransform* viewRect();
  void UpdateBounds();
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedPositionOnAxis(float value, int axis);
  void UpdateScrollbars(const Vector2& offset);
  static float RubberDelta(float overStretching, float viewSize);

  Vector2 velocity_{0, 0};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 previousPosition_{0, 0};
  Vector2 viewMin_, viewMax_, contentMin_, contentMax_;
  int scrollbarListenerH_ = 0, scrollbarListenerV_ = 0;
};

}  // namespace engine
