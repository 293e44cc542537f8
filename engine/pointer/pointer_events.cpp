/*
 * Turns touches or the mouse into events on components. OnEarlyFrame gathers one sample per
 * pointer, gives the first to ColliderHooks for the 2D collider callbacks, then passes each to
 * Route, which handles hover, press, drag and release in that order. State that outlives a frame
 * sits in pointers_, keyed by pointer id, and in the hovered and pressed collider handles. Route
 * looks for a target by climbing from the picked object through its parents.
 */
#include "engine/pointer/pointer_events.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/pointer/initialize_potential_drag_handler.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_enter_handler.h"
#include "engine/pointer/pointer_exit_handler.h"
#include "engine/pointer/pointer_up_handler.h"

namespace engine {

namespace {

// The handler interfaces are unrelated to Component, so the dynamic_cast looks sideways through
// the concrete class. Disabled components do not count.
template <class H>
bool Has(const Object& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Starts at o itself and climbs; the first object with any one of the listed handlers wins. Gives
// an empty handle for null or when none is found.
template <class... H>
Handle<Object> FindInChain(Object* o) {
  for (; o; o = o->parent())
    if ((Has<H>(*o) || ...)) return o->handle();
  return {};
}

template <class H, class Call>
void Send(Engine& engine, Object* target, const char* what, Call call) {
  if (!target) return;
  // Handles are collected first because a handler may add or remove components while the loop
  // runs; each is checked again just before its call.
  std::vector<Handle<Component>> handles;
  for (const auto& c : target->components()) handles.emplace_back(c);
  for (auto& h : handles) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(c)) {
      try {
        call(*handler);
      } catch (...) {
        // A throwing handler is reported under its class and event name, and the remaining ones
        // still run.
        engine.ReportException(std::string(c->ClassName()) + "." + what, std::current_exception());
      }
    }
  }
}

}  // namespace

PointerEvents::PointerEvents(Engine& engine) : engine_(engine) {}

bool PointerEvents::multiTouchEnabled() const { return engine_.input().multiTouchEnabled; }
void PointerEvents::SetMultiTouchEnabled(bool enabled) { engine_.input().multiTouchEnabled = enabled; }

bool PointerEvents::IsOverUi(const Vector2& screen) { return uiHitTest_ && uiHitTest_(screen); }

Collider2D* PointerEvents::PickCollider(const Vector2& screen) {
  Camera* camera = Camera::main();
  PhysicsWorld2D* physics = engine_.FindModule<PhysicsWorld2D>();
  // Without a main camera or a physics world nothing is hit.
  if (!camera || !physics) return nullptr;
  const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  return physics->OverlapPoint(Vector2(world.x, world.y), camera->cullingMask);
}

// UI wins: colliders are tried only when the hit test is unset or finds nothing.
Handle<Object> PointerEvents::Pick(const Vector2& screen) {
  if (uiHitTest_) {
    if (Handle<Object> ui = uiHitTest_(screen)) return ui;
  }
  Collider2D* c = PickCollider(screen);
  return c ? c->object().handle() : Handle<Object>();
}

void PointerEvents::OnEarlyFrame() {
  Input& input = engine_.input();
  std::vector<Sample> samples;
  if (input.touchCount() > 0) {
    mouseActive_ = false;
    for (const Touch& t : input.touches()) {
      Sample s{t.fingerId, Vector2(t.x, t.y), Vector2(t.deltaX, t.deltaY)};
      s.touch = true;
      s.down = t.phase == TouchPhase::Began;
      s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      s.canceled = t.phase == TouchPhase::Canceled;
      samples.push_back(s);
    }
    // Following the mouse during touches keeps the first frame after them from taking the whole
    // distance as mouse movement.
    lastMouse_ = Vector2(input.mousePosition().x, input.mousePosition().y);
  } else {
    const Vector2 mouse(input.mousePosition().x, input.mousePosition().y);
    // After fingers, the mouse (which followed them) counts again once it moves or is pressed.
    if (mouse != lastMouse_ || input.GetMouseButtonDown(0)) mouseActive_ = true;
    // Once the mouse has an entry it is sampled in every frame without touches, because Route
    // erases only touch entries.
    if (mouseActive_ || pointers_.count(PointerEventData::kMousePointerId)) {
      Sample s{PointerEventData::kMousePointerId, mouse, mouse - lastMouse_};
      s.down = input.GetMouseButtonDown(0);
      s.up = input.GetMouseButtonUp(0);
      samples.push_back(s);
    }
    lastMouse_ = mouse;
  }

  // No samples means a null primary, which still ends a running hover.
  ColliderHooks(samples.empty() ? nullptr : &samples.front());
  for (const Sample& s : samples) Route(s);
}

void PointerEvents::ColliderHooks(const Sample* primary) {
  Collider2D* hit = nullptr;
  if (primary && !IsOverUi(primary->position)) hit = PickCollider(primary->position);
  auto send = [&](Collider2D* c, const char* what, void (ColliderPointerListener::*fn)()) {
    if (c) Send<ColliderPointerListener>(engine_, &c->object(), what, [fn](ColliderPointerListener& l) { (l.*fn)(); });
  };
  if (hoveredCollider_.get() != hit) {
    send(hoveredCollider_.get(), "OnColliderHoverEnd", &ColliderPointerListener::OnColliderHoverEnd);
    hoveredCollider_ = hit ? hit->HandleAs<Collider2D>() : Handle<Collider2D>();
    send(hit, "OnColliderHoverBegin", &ColliderPointerListener::OnColliderHoverBegin);
  }
  if (!primary) return;
  if (primary->down) {
    pressedCollider_ = hit ? hit->HandleAs<Collider2D>() : Handle<Collider2D>();
    send(hit, "OnColliderPressed", &ColliderPointerListener::OnColliderPressed);
  }
  if (primary->up) {
    Collider2D* pressed = pressedCollider_.get();
    pressedCollider_.reset();
    // A release counts only over the collider that was pressed; sliding off it or a cancelled
    // touch sends nothing.
    if (pressed && pressed == hit && !primary->canceled)
      send(pressed, "OnColliderReleased", &ColliderPointerListener::OnColliderReleased);
    // A lifted finger is no longer over anything, whereas the mouse keeps hovering.
    if (primary->touch) {
      send(hoveredCollider_.get(), "OnColliderHoverEnd", &ColliderPointerListener::OnColliderHoverEnd);
      hoveredCollider_.reset();
    }
  }
}

void PointerEvents::Route(const Sample& s) {
  PointerState& st = pointers_[s.id];
  PointerEventData& e = st.data;
  e.pointerId = s.id;
  e.position = s.position;
  e.delta = s.delta;
  const Handle<Object> picked = Pick(s.position);
  e.current = picked;

  // Hover.
  const Handle<Object> hover = FindInChain<PointerEnterHandler, PointerExitHandler>(picked.get());
  // Moving between children of the same handling object sends no exit or enter, since the hover
  // target stays equal.
  if (!(hover == st.hovered)) {
    Send<PointerExitHandler>(engine_, st.hovered.get(), "OnPointerExit", [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    st.hovered = hover;
    Send<PointerEnterHandler>(engine_, hover.get(), "OnPointerEnter", [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
  }

  // Press.
  if (s.down) {
    st.held = true;
    st.clickEligible = true;
    e.pressPosition = s.position;
    e.dragging = false;
    e.pressed = FindInChain<PointerDownHandler>(picked.get());
    e.dragged = FindInChain<BeginDragHandler, DragHandler, EndDragHandler>(picked.get());
    Send<InitializePotentialDragHandler>(engine_, FindInChain<InitializePotentialDragHandler>(picked.get()).get(),
                                         "OnInitializePotentialDrag",
                                         [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    Send<PointerDownHandler>(engine_, e.pressed.get(), "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that takes clicks but not downs becomes the pressed one here, so the release can
    // still find it.
    if (!e.pressed) e.pressed = FindInChain<PointerClickHandler>(picked.get());
  }

  // Movement while held.
  if (st.held) {
    // A press at (100, 100) moved to (106, 108) is 10 pixels away and starts a drag if the
    // threshold is 10 or less. The release step never starts one, so a jump on lifting can still
    // end as a click.
    if (!s.up && e.dragged && !e.dragging && (s.position - e.pressPosition).Magnitude() >= dragThreshold) {
      // When another object takes the drag, such as a list around a button, the pressed one gets
      // its up event now and loses the click. Clearing pressed keeps the release from sending a
      // second up.
      if (e.pressed && !(e.pressed == e.dragged)) {
        Object* pressed = e.pressed.get();
        e.pressed.reset();
        st.clickEligible = false;
        Send<PointerUpHandler>(engine_, pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      }
      e.dragging = true;
      Send<BeginDragHandler>(engine_, e.dragged.get(), "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (e.dragging && (s.delta.x != 0 || s.delta.y != 0))
      Send<DragHandler>(engine_, e.dragged.get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
  }

  // Release.
  if (s.up && st.held) {
    st.held = false;
    Object* pressed = e.pressed.get();
    Send<PointerUpHandler>(engine_, pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // The pressed object must itself be the nearest click handler under the pointer. A cancelled
    // touch still gets its up and end-drag events, but no click.
    if (pressed && st.clickEligible && !s.canceled && e.pressed == FindInChain<PointerClickHandler>(picked.get()))
      Send<PointerClickHandler>(engine_, pressed, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging)
      Send<EndDragHandler>(engine_, e.dragged.get(), "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pressed.reset();
    e.dragged.reset();
  }
  if (s.up && s.touch) {
    Send<PointerExitHandler>(engine_, st.hovered.get(), "OnPointerExit", [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    // Erasing comes last, since st and e refer into this entry. A later touch reusing the id
    // starts fresh.
    pointers_.erase(s.id);
  }
}

}  // namespace engine
