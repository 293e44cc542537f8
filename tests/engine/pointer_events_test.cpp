/*
 * Checks how touch and mouse state turns into press, drag, click and hover calls on objects. The
 * input helpers set the state and then run one frame, in which the engine picks the object under
 * the pointer and calls its handlers. Listener components append a line to a shared static list,
 * which the tests take and compare in order. Positions are given in world units and turned into
 * pixels by the fixture's camera, so the camera is made during set-up, before any test asks for a
 * screen point.
 */
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_events.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine_fixture.h"

using engine::Object;
using engine::PointerEventData;
using engine::Vector2;
using engine::Vector3;

namespace {

// Static and shared by both listener classes, so calls to different objects land in one sequence
// whose order can be checked.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes "object.Event" for every pointer and collider call; drags carry their delta.
class PointerEar : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler,
                   public engine::ColliderPointerListener {
  ENGINE_CLASS(PointerEar, engine::Component)

 public:
  void OnPointerDown(PointerEventData&) override { Log("Down"); }
  void OnPointerUp(PointerEventData&) override { Log("Up"); }
  void OnPointerClick(PointerEventData&) override { Log("Click"); }
  void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    // The cast drops the fraction, so a move of 307.2 pixels is written as 307. An expected value
    // worked out from screen points has to be cut the same way.
    Log("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)) + ")");
  }
  void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
  void OnColliderPressed() override { Log("Pressed"); }
  void OnColliderReleased() override { Log("Released"); }
  void OnColliderHoverBegin() override { Log("HoverBegin"); }
  void OnColliderHoverEnd() override { Log("HoverEnd"); }

 private:
  void Log(const std::string& what) { Calls().push_back(name() + "." + what); }
};

// Only taps: no drag handler, so a drag elsewhere takes the press away.
class TapEar : public engine::Component, public engine::PointerDownHandler, public engine::PointerClickHandler {
  ENGINE_CLASS(TapEar, engine::Component)

 public:
  void OnPointerDown(PointerEventData&) override { Calls().push_back(name() + ".Down"); }
  void OnPointerClick(PointerEventData&) override { Calls().push_back(name() + ".Click"); }
};

using Strings = std::vector<std::string>;

// Supplies the main camera, clickable targets and the input helpers, and starts each test with an
// empty list.
class PointerEventsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
    auto cam = Object::Create("cam");
    cam->SetTag("MainCamera");
    // Stands in front of the targets, which the tests place at z from -1 to 1.
    cam->transform().SetPosition(Vector3(0, 0, -10));
    camera = cam->AddComponent<engine::Camera>();  // 1024 x 768 screen, 76.8 pixels a unit
  }
  // The default size of 2 units is 153.6 pixels on screen, so a pointer can move up to 76 pixels
  // from the centre and still be over the object.
  Object& Target(const std::string& name, Vector3 position, Vector2 size = Vector2(2, 2)) {
    auto o = Object::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    o->AddComponent<PointerEar>();
    return *o;
  }
  Vector2 Screen(Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  // One call is one frame of one finger. A press, a move and a release therefore take separate
  // calls, and a finger stays down until a call lifts it.
  void Touch(Vector2 at, bool down, int id = 0) {
    engine->input().SetPointer(id, at.x, at.y, down);
    Frames(1);
  }
  // Does the same for the left button. The mouse position remains after the release, which is why
  // hover behaves differently from touch.
  void Mouse(Vector2 at, bool down) {
    engine->input().SetMousePosition(at.x, at.y);
    engine->input().SetMouseButton(0, down);
    Frames(1);
  }
  Strings Take() {
    auto out = Calls();
    Calls().clear();
    return out;
  }
  engine::Camera* camera = nullptr;
};

TEST_F(PointerEventsTest, DragOverAColliderBeginsPastTheThresholdCarriesDeltasAndEndsWithAClick) {
  Target("toy", Vector3(0, 0, 0));
  const Vector2 p = Screen(Vector3(0, 0, 0));
  Touch(p, true);
  EXPECT_EQ(Take(), (Strings{"toy.HoverBegin", "toy.Pressed", "toy.Down"}));
  Touch(p + Vector2(6, 0), true);  // below the 10-pixel threshold
  EXPECT_TRUE(Take().empty());
  // The move is now 20 pixels from the press and the drag begins. Its delta counts from the
  // previous frame's position, 20 - 6 = 14, so the 6 pixels moved below the threshold are not made
  // up for.
  Touch(p + Vector2(20, 4), true);
  EXPECT_EQ(Take(), (Strings{"toy.BeginDrag", "toy.Drag(14,4)"}));
  Touch(p + Vector2(45, 4), true);
  EXPECT_EQ(Take(), (Strings{"toy.Drag(25,0)"}));
  // The finger is 45 pixels from the centre and still over the toy. Lifting it also ends the
  // hover, since no pointer is left there.
  Touch(p + Vector2(45, 4), false);
  // Released over the object that took the press: the click follows the drag.
  EXPECT_EQ(Take(), (Strings{"toy.Released", "toy.HoverEnd", "toy.Up", "toy.Click", "toy.EndDrag"}));
}

TEST_F(PointerEventsTest, PressAndReleaseOnAColliderGiveItsHooksAndReleasingElsewhereGivesNone) {
  Target("button", Vector3(0, 0, 0));
  const Vector2 on = Screen(Vector3(0, 0, 0));
  // Four units are 307.2 pixels, well outside a button that reaches 1 unit from its centre.
  const Vector2 off = Screen(Vector3(4, 0, 0));
  Mouse(on, true);
  EXPECT_EQ(Take(), (Strings{"button.HoverBegin", "button.Pressed", "button.Down"}));
  // The mouse still rests on the button after the release, so no HoverEnd comes here.
  Mouse(on, false);
  EXPECT_EQ(Take(), (Strings{"button.Released", "button.Up", "button.Click"}));

  Mouse(on, true);
  Take();
  // The position changes while the button is still held, so the frame sees a drag that leaves the
  // object.
  engine->input().SetMousePosition(off.x, off.y);
  Frames(1);
  Mouse(off, false);
  const Strings calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "button.Released"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "button.Click"), 0);
  // The object that took the press still gets Up and EndDrag, although the release happens
  // elsewhere; Released and Click need the pointer to be over it.
  EXPECT_EQ(calls, (Strings{"button.HoverEnd", "button.BeginDrag", "button.Drag(" +
                                                   std::to_string(static_cast<int>(off.x - on.x)) + ",0)",
                            "button.Up", "button.EndDrag"}));
}

TEST_F(PointerEventsTest, TheTopmostColliderTakesThePressByDepthThenBySorting) {
  Target("back", Vector3(0, 0, 1));
  Object& front = Target("front", Vector3(0.5f, 0, -1));
  // The back object spans -1 to 1 and the front one -0.5 to 1.5, so x = 0.2 lies over both.
  const Vector2 p = Screen(Vector3(0.2f, 0, 0));
  Touch(p, true);
  Touch(p, false);
  EXPECT_EQ(Take(), (Strings{"front.HoverBegin", "front.Pressed", "front.Down", "front.Released", "front.HoverEnd",
                             "front.Up", "front.Click"}));

  auto& physics = engine->GetModule<engine::PhysicsWorld2D>();
  // Rank -1 puts the front object below the default 0 of the back one, and rank outweighs its
  // nearer z.
  physics.sortingRank = [&front](const engine::Collider2D& c) { return &c.object() == &front ? -1 : 0; };
  Touch(p, true);
  EXPECT_EQ(Take(), (Strings{"back.HoverBegin", "back.Pressed", "back.Down"}));
  // The camera does not see the back object's layer any more: the front one is picked again.
  Touch(p, false);
  Take();
  // The rank hook is still in place and would favour the back object; clearing bit 5 of the mask
  // is what takes it out of the picking.
  Object::Find("back")->SetLayer(5);
  camera->cullingMask = ~(1 << 5);
  Touch(p, true);
  EXPECT_EQ(Take(), (Strings{"front.HoverBegin", "front.Pressed", "front.Down"}));
}

TEST_F(PointerEventsTest, AChildColliderPassesItsEventsToTheParentThatHandlesThem) {
  auto card = Object::Create("card");
  card->AddComponent<TapEar>();
  // The collider sits on the child and the handlers on the parent, so an event has to climb one
  // level to be heard.
  auto inner = Object::Create("inner", card.get());
  inner->AddComponent<engine::BoxCollider2D>()->SetSize(Vector2(2, 2));
  const Vector2 p = Screen(Vector3(0, 0, 0));
  Touch(p, true);
  Touch(p, false);
  EXPECT_EQ(Take(), (Strings{"card.Down", "card.Click"}));
  // With no drag handler anywhere in the chain, a press that moved still clicks.
  Touch(p, true);
  // 30 pixels is past the drag threshold but still over the collider.
  Touch(p + Vector2(30, 0), true);
  Touch(p + Vector2(30, 0), false);
  EXPECT_EQ(Take(), (Strings{"card.Down", "card.Click"}));
}

TEST_F(PointerEventsTest, UiHitTestIsAskedFirstAndBlocksTheColliders) {
  Target("toy", Vector3(0, 0, 0));
  auto panel = Object::Create("panel");
  panel->AddComponent<TapEar>();
  auto& pointers = engine->GetModule<engine::PointerEvents>();
  // Returns a handle to the object hit, or an empty handle to let the colliders be asked. The
  // lambda refers to a local of this test, and the hook is cleared again further down.
  pointers.SetUiHitTest([&](const Vector2& at) { return at.x > 500 ? panel->handle() : engine::Handle<Object>(); });
  const Vector2 p = Screen(Vector3(0, 0, 0));  // x = 512: over the panel
  Touch(p, true);
  Touch(p, false);
  // The toy lies under the same point and hears nothing, not even a hover.
  EXPECT_EQ(Take(), (Strings{"panel.Down", "panel.Click"}));
  pointers.SetUiHitTest(nullptr);
  Touch(p, true);
  EXPECT_EQ(Take(), (Strings{"toy.HoverBegin", "toy.Pressed", "toy.Down"}));
}

TEST_F(PointerEventsTest, WithMultiTouchOffASecondFingerIsIgnored) {
  Target("left", Vector3(-3, 0, 0));
  Target("right", Vector3(3, 0, 0));
  auto& pointers = engine->GetModule<engine::PointerEvents>();
  const Vector2 l = Screen(Vector3(-3, 0, 0)), r = Screen(Vector3(3, 0, 0));
  Touch(l, true, 1);
  Touch(r, true, 2);
  // The second finger gives its object the handler call but no hover or pressed hook; those go to
  // the first finger's object.
  EXPECT_EQ(Take(), (Strings{"left.HoverBegin", "left.Pressed", "left.Down", "right.Down"}));
  // Both fingers are lifted and their events dropped, so the second half starts with no press held
  // over.
  Touch(l, false, 1);
  Touch(r, false, 2);
  Take();

  pointers.SetMultiTouchEnabled(false);
  Touch(l, true, 1);
  Touch(r, true, 2);
  // With the first finger still down, the second does not even give a Down.
  EXPECT_EQ(Take(), (Strings{"left.HoverBegin", "left.Pressed", "left.Down"}));
}

}  // namespace

ENGINE_REGISTER_COMPONENT(PointerEar);
ENGINE_REGISTER_COMPONENT(TapEar);
