#pragma once

#include <functional>
#include <map>

#include "engine/engine_module.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/pointer/pointer_event_data.h"

namespace engine {

class Collider2D;
class Object;

// Routes the pointers of each frame to the objects under them. Runs in OnEarlyFrame, after input is
// read and before any component's frame hook. The pointers are the fingers on the screen (one only
// while multi-touch is off), or, with no finger down, the mouse as one more pointer.
//
// The object under a pointer: what the UI hit test answers first, when it is set and answers an
// object; otherwise the topmost 2D collider at the pointer's world point through the main camera
// among the layers that camera sees (order: PhysicsWorld2D::IsAbove).
//
// Order of the calls in a frame:
//   1. Collider hooks for the primary pointer (the first finger, else the mouse): OnColliderHoverEnd
//      on the collider left, OnColliderHoverBegin on the one entered, OnColliderPressed when the
//      pointer went down, OnColliderReleased when it went up over the collider it was pressed on
//      (nothing when released elsewhere); a lifted finger then ends its hover.
//   2. For each pointer in finger order: OnPointerExit / OnPointerEnter when the object under it
//      changed; OnPointerDown and then OnInitializePotentialDrag when it went down; while held:
//      OnBeginDrag once it moved `dragThreshold` pixels from where it went down (an object that
//      took the press without taking the drag gets OnPointerUp here and no click), then OnDrag with
//      the step's movement when it moved; when it went up: OnPointerUp to the pressed object,
//      OnPointerClick when it is released over the object that took the press (also after that
//      object was dragged), OnEndDrag, and for a finger OnPointerExit.
// Each event goes to the nearest object, from the one under the pointer up through its parents,
// that has a component implementing the handler, and there to every such component.
class PointerEvents : public EngineModule {
 public:
  explicit PointerEvents(Engine& engine);
  int order() const override { return -50; }

  // Pixels a press must move before it becomes a drag.
  float dragThreshold = 10.0f;
  // The application-wide multi-touch switch (the engine input's).
  bool multiTouchEnabled() const;
  void SetMultiTouchEnabled(bool enabled);

  // The UI toolkit's hit test: the UI object under a screen point, or none to let colliders answer.
  using UiHitTest = std::function<Handle<Object>(const Vector2& screenPosition)>;
  void SetUiHitTest(UiHitTest hitTest) { uiHitTest_ = std::move(hitTest); }

  // The object under a screen point as the pointers see it.
  Handle<Object> Pick(const Vector2& screenPosition);
  // The topmost collider under a screen point through the main camera (the UI not asked).
  Collider2D* PickCollider(const Vector2& screenPosition);
  // Whether the UI hit test answers an object at the point.
  bool IsOverUi(const Vector2& screenPosition);

  void OnEarlyFrame() override;

 private:
  struct Sample {
    int id;
    Vector2 position, delta;
    bool down = false, up = false, canceled = false, touch = false;
  };
  struct PointerState {
    PointerEventData data;
    Handle<Object> hovered;
    bool held = false;
    bool clickEligible = false;
  };

  void ColliderHooks(const Sample* primary);
  void Route(const Sample& sample);

  Engine& engine_;
  UiHitTest uiHitTest_;
  std::map<int, PointerState> pointers_;
  Handle<Collider2D> hoveredCollider_;
  Handle<Collider2D> pressedCollider_;
  Vector2 lastMouse_;
  bool mouseActive_ = false;
};

}  // namespace engine
