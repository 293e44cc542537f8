/*
 * Drives buttons, toggles and a scroll view with simulated touches and checks their events and
 * state. Touch runs a frame for each pointer change, so a tap is a press and a release in separate
 * frames, and a drag is a series of presses at moving points. The button comes from scene data and
 * reports to ClickCounter; the other widgets are built in code. Later steps in each test continue
 * from the state that earlier ones left, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/pointer/pointer_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Counts calls wired from scene data.
class ClickCounter : public Component {
  ENGINE_CLASS(ClickCounter, Component)

 public:
  std::string last;
  int calls = 0;
  // Makes Hit known under the name that the scene's onClick entry uses to call it.
  static void Describe(ComponentBuilder<ClickCounter>& d) { d.Method("Hit", &ClickCounter::Hit); }
  void Hit(std::string arg) {
    last = arg;
    ++calls;
  }
};
// Lets scene data create the component by its type name.
ENGINE_REGISTER_COMPONENT(ClickCounter);

}  // namespace

TEST_F(UiTest, ButtonClickGoesThroughThePointerEventsUnlessBlocked) {
  // Cover comes after Play among the children, so it is drawn in front and hit first. It stretches
  // over the whole canvas and starts inactive, which leaves the button free for the first taps.
  WriteScene("menu", R"([
    {"name": "Counter", "id": "counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [20, 20], "sizeDelta": [60, 30]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": "counter"}, "method": "Hit", "arg": "play"}]}]},
      {"name": "Cover", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup"}, {"type": "Image"}]}]}
  ])");
  engine->scenes().LoadScene("menu");
  Frames(1);
  auto* counter = Object::Find("Counter")->GetComponent<ClickCounter>();
  Object* cover = Object::Find("Ui")->FindChild("Cover");
  ASSERT_TRUE(cover);

  auto tap = [&](float x, float y) {
    Touch(x, y, true);
    Touch(x, y, false);
  };
  // The button spans 20..80 by 20..50, so this is its centre.
  tap(50, 35);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(counter->last, "play");
  tap(150, 35);
  EXPECT_EQ(counter->calls, 1) << "outside the button";
  EXPECT_TRUE(engine->GetModule<PointerEvents>().IsOverUi(Vector2(50, 35)));

  // A cover in front takes the hit; a cover that lets raycasts through does not.
  cover->SetActive(true);
  tap(50, 35);
  EXPECT_EQ(counter->calls, 1);
  // The cover stays visible and in front, but the tap now reaches the button.
  cover->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  tap(50, 35);
  EXPECT_EQ(counter->calls, 2);

  // A non-interactable group over the button itself: hit, but inert.
  cover->SetActive(false);
  auto* group = Object::Find("Ui/Play")->AddComponent<CanvasGroup>();
  group->interactable = false;
  tap(50, 35);
  EXPECT_EQ(counter->calls, 2);
  group->interactable = true;
  tap(50, 35);
  EXPECT_EQ(counter->calls, 3);
}

TEST_F(UiTest, ToggleRaisesValueChangedAndKeepsItsGroupToOne) {
  auto* groupObject = UiRect("Group", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 100});
  auto* group = groupObject->object().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The boxes span 10..50, 70..110 and 130..170, so x = 90 and x = 150 are the centres of the
    // second and third.
    Image* box = Box("T" + std::to_string(i), 10.0f + 60.0f * static_cast<float>(i), 10, 50.0f + 60.0f * static_cast<float>(i), 50,
                     &groupObject->object());
    auto* t = box->object().AddComponent<Toggle>();
    // The first toggle is switched on silently and before its listener exists, so the log starts
    // empty.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    // The index is copied, as the loop variable is gone by the time the listener runs.
    t->onValueChanged.AddListener([&log, i](const bool& on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Frames(1);
  Touch(90, 30, true);  // the second toggle
  Touch(90, 30, false);
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());

  // Clicking the one that is on keeps it on; allowing switch-off lets it go.
  log.clear();
  Touch(90, 30, true);
  Touch(90, 30, false);
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  Touch(90, 30, true);
  Touch(90, 30, false);
  EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
  EXPECT_FALSE(group->AnyTogglesOn());

  // No toggle is on and switching off is allowed, so being non-interactable is what keeps this one
  // from changing.
  toggles[2]->interactable = false;
  Touch(150, 30, true);
  Touch(150, 30, false);
  EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(UiTest, ScrollViewDraggedPastItsEndSpringsBack) {
  // A 100 × 60 view over content 100 × 200, content's top at the view's top.
  Image* view = Box("View", 50, 20, 150, 80);
  // Anchored along the view's top edge, the content is as wide as the view and reaches 200 down.
  RectTransform* content = UiRect("Content", &view->object(), {0, 1}, {1, 1}, {0, -200}, {0, 0});
  // With the pivot on its top edge, the content's anchored y tells how far its top is above the
  // view's: 0 at the start and 200 - 60 = 140 at the end.
  content->SetPivot(Vector2(0.5f, 1));
  content->SetAnchoredPosition(Vector2(0, 0));
  auto* scroll = view->object().AddComponent<ScrollRect>();
  scroll->content = content->HandleAs<RectTransform>();
  scroll->horizontal = false;
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // Dragging down pulls the content's top below the view's: resisted, not one to one.
  Touch(100, 50, true);
  // Moves the pointer from y = 50 to 10 in four frames, 40 pixels in all.
  for (int i = 1; i <= 4; ++i) Touch(100, 50.0f - 10.0f * static_cast<float>(i), true);
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -40) << "the rubber band resists";
  Touch(100, 10, false);
  // The spring needs time: 120 frames are about two seconds.
  for (int i = 0; i < 120; ++i) Frames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f) << "springs back to the top";
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

  // Dragging up within the content moves it one to one and keeps moving after the release.
  Touch(100, 30, true);
  // The pointer moves 20 pixels up; the first 10 are used up by the threshold, which leaves 10 for
  // the content.
  for (int i = 1; i <= 4; ++i) Touch(100, 30.0f + 5.0f * static_cast<float>(i), true);
  const float before = content->anchoredPosition().y;
  EXPECT_NEAR(before, 10, 0.5f) << "the drag starts after the 10 pixel threshold";
  EXPECT_GT(scroll->velocity().y, 0);
  Touch(100, 50, false);
  // A few frames are enough to see movement without a pointer; the longer run below lets it come
  // to rest.
  Frames(3);
  EXPECT_GT(content->anchoredPosition().y, before) << "inertia";
  for (int i = 0; i < 300; ++i) Frames(1);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_GE(content->anchoredPosition().y, 0);
  EXPECT_LE(content->anchoredPosition().y, 140.5f) << "within the content's 140 of travel";

  // Clamped never passes the end.
  scroll->movementType = MovementType::Clamped;
  // Inertia left the content further down, so it goes back to the top before the same 40 pixel
  // pull is repeated.
  scroll->SetVerticalNormalizedPosition(1);
  Touch(100, 50, true);
  for (int i = 1; i <= 4; ++i) Touch(100, 50.0f - 10.0f * static_cast<float>(i), true);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  // Releases the pointer so that the drag does not outlast the check.
  Touch(100, 10, false);
}
