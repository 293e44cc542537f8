/*
 * Exercises the club's small interface helpers: swipe detection, height and sprite toggles, drag
 * forwarding, activation actions, clipboard copying and the header bar. The tests build their
 * elements in code, drive the helper and compare what it reports or shows. Swipes are made by
 * moving the mouse with MouseAt and calling the detector's pointer methods by hand, while the drag
 * test feeds a pointer into the engine's input and lets frames deliver it. Callbacks append to a
 * vector of strings, so the number and the order of events are checked together. ToggleHeightTest
 * extends the common fixture with a ready panel and such a log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/account/authentication_data.h"
#include "club/ui/action_on_disable.h"
#include "club/ui/action_on_enable.h"
#include "club/ui/copy_to_clipboard_utility.h"
#include "club/ui/propagate_drag.h"
#include "club/ui/swipe_detector.h"
#include "club/ui/toggle_height.h"
#include "club/ui/toggle_sprite.h"
#include "club/ui/top_header_bar.h"
#include "club_ui_fixture.h"
#include "core/saved_data.h"
#include "engine/clipboard.h"
#include "engine/input.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using namespace Kestrova::Subscription::UI;
using Kestrova::Subscription::Account::AuthenticationData;

// Adds the saved data and a mouse helper to the interface fixture. The saved data is initialised
// after the base SetUp and before a test body touches AuthenticationData.
class ClubInputHelpersTest : public ClubUiTest {
 protected:
  void SetUp() override {
    ClubUiTest::SetUp();
    Kestrova::SavedData::Init();
  }
  // Moves the mouse and runs a frame, so the pointer position is read anew.
  void MouseAt(float x, float y) {
    engine->input().SetMousePosition(x, y);
    engine->Step(0.02f);
  }
};

// Turns a direction into a word, so that a failed comparison prints something readable. The
// default case gives "None", the same word the case table below uses when nothing was reported.
const char* Name(SubscriptionSwipeDirection d) {
  switch (d) {
    case SubscriptionSwipeDirection::Up:
      return "Up";
    case SubscriptionSwipeDirection::Down:
      return "Down";
    case SubscriptionSwipeDirection::Left:
      return "Left";
    case SubscriptionSwipeDirection::Right:
      return "Right";
    default:
      return "None";
  }
}

TEST_F(ClubInputHelpersTest, ASwipeIsReportedOnceAtTheFirstDragPastTheAreaScaledThreshold) {
  // The screen size comes before the component: the threshold is read right after AddComponent
  // with no frame between, so it must already be scaled to this screen by then.
  SetScreen(1000, 2000);
  auto* swipe = Rect("swipe", 500, 1000, 1000, 2000)->object().AddComponent<SwipeDetector>();
  EXPECT_FLOAT_EQ(swipe->adjustedMinSwipeLength, 100) << "200 / (2000 x 2000) x (1000 x 2000)";
  std::vector<std::string> reported;
  swipe->OnSwipeDetected.Add([&](SubscriptionSwipeDirection d) { reported.push_back(Name(d)); });

  MouseAt(500, 1000);
  swipe->OnPointerDown();
  MouseAt(440, 1000);
  swipe->OnPointerDrag();
  MouseAt(401, 1000);
  swipe->OnPointerDrag();
  EXPECT_TRUE(reported.empty()) << "99 px is short of the threshold";
  // The threshold is inclusive. From the press at x = 500 the drags measure 60, 99 and now exactly
  // 100 pixels, and this one is reported.
  MouseAt(400, 1000);
  swipe->OnPointerDrag();
  EXPECT_EQ(reported, std::vector<std::string>{"Right"}) << "a finger moving left moves the content right";
  // By now the pointer is 150 pixels from the press, well past the threshold, yet neither this
  // drag nor the release may report again.
  MouseAt(350, 1000);
  swipe->OnPointerDrag();
  swipe->OnPointerUp();
  EXPECT_EQ(reported.size(), 1u) << "one swipe per press";

  struct Case {
    float dx, dy;
    const char* expected;
  };
  // Offsets from the press point with the direction expected. Movement along +x gives Left and
  // along +y gives Down. A diagonal with equal parts counts as vertical: (120, 120) is Down and
  // (-120, -120) is Up. The offset (60, 60) is about 85 pixels long, short of the 100 needed.
  const Case cases[] = {
      {150, 0, "Left"}, {0, -150, "Up"}, {0, 150, "Down"}, {120, 120, "Down"}, {-120, -120, "Up"}, {60, 60, "None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    // The log still holds the report of the previous swipe, and front() below would read that one.
    reported.clear();
    MouseAt(500, 1000);
    swipe->OnPointerDown();
    MouseAt(500 + c.dx, 1000 + c.dy);
    // No drag is sent between press and release, so the release itself has to measure the
    // distance. The new press in each round is what lets the detector report again.
    swipe->OnPointerUp();
    EXPECT_EQ(reported.empty() ? "None" : reported.front(), std::string(c.expected));
  }
}

class ToggleHeightTest : public ClubInputHelpersTest {
 protected:
  void SetUp() override {
    ClubInputHelpersTest::SetUp();
    // The panel starts 100 high, equal to ContractedHeight, so its size agrees with the contracted
    // state before the first toggle.
    rect = Rect("panel", 500, 500, 300, 100);
    toggle = rect->object().AddComponent<ToggleHeight>();
    toggle->target = rect->HandleAs<engine::RectTransform>();
    toggle->ContractedHeight = 100;
    toggle->ExpandedHeight = 400;
    // Both listeners log the state they are given: "start:1" is the start of an expansion and
    // "end:0" the end of a contraction.
    toggle->ExpandStateChangeStarted.AddListener([this](bool s) { events.push_back(s ? "start:1" : "start:0"); });
    toggle->ExpandStateChangeEnded.AddListener([this](bool s) { events.push_back(s ? "end:1" : "end:0"); });
  }
  float Height() const { return rect->sizeDelta().y; }

  engine::RectTransform* rect = nullptr;
  ToggleHeight* toggle = nullptr;
  std::vector<std::string> events;
};

TEST_F(ToggleHeightTest, AnAnimatedChangeReportsItsStartAtOnceAndItsEndWhenTheHeightIsReached) {
  toggle->Toggle();
  EXPECT_TRUE(toggle->Expanded()) << "the state changes when the change starts";
  EXPECT_EQ(events, std::vector<std::string>{"start:1"});
  // The animation lasts longer than 0.2 s and is over by 0.4 s. The first run therefore finds a
  // height strictly between 100 and 400, and the second finds the final one.
  Run(0.2f);
  EXPECT_GT(Height(), 100);
  EXPECT_LT(Height(), 400);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Height(), 400);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300) << "the width stays";
  EXPECT_EQ(events, (std::vector<std::string>{"start:1", "end:1"}));

  // Asking for the state already held is a no-op without events, whereas Refresh runs the change
  // again and raises the pair although the state stays the same.
  events.clear();
  toggle->Expand(true);
  Run(0.5f);
  EXPECT_TRUE(events.empty()) << "already expanded";
  toggle->Refresh();
  Run(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"start:1", "end:1"})) << "a refresh animates again";
}

TEST_F(ToggleHeightTest, ASecondToggleReversesFromTheHeightReached) {
  toggle->Toggle();
  // Stops part of the way up. The second toggle must interrupt a running animation, so the height
  // has to have left 100 but the end event must not have come.
  Run(0.15f);
  const float reached = Height();
  ASSERT_GT(reached, 100);
  toggle->Toggle();
  EXPECT_FALSE(toggle->Expanded());
  // One short frame is enough to tell the two behaviours apart: a contraction starting from the
  // full 400 would put the height above the one reached.
  engine->Step(0.02f);
  EXPECT_LE(Height(), reached) << "back down from where it was, not from the top";
  Run(0.5f);
  EXPECT_FLOAT_EQ(Height(), 100);
  EXPECT_EQ(events, (std::vector<std::string>{"start:1", "start:0", "end:0"})) << "the cancelled change never ends";
}

TEST_F(ToggleHeightTest, SetExpandedIsInstantAndRaisesBothEventsStartFirst) {
  // Two pairs of heights exist whose names differ only in the first letter. With predefinedHeights
  // set, expandedHeight (250) is used and ExpandedHeight (400 from SetUp) is ignored. No frame is
  // run before the check, so the height must change within the call.
  toggle->predefinedHeights = true;
  toggle->expandedHeight = 250;
  toggle->SetExpanded(true);
  EXPECT_FLOAT_EQ(Height(), 250) << "the scene heights when predefined";
  EXPECT_EQ(events, (std::vector<std::string>{"start:1", "end:1"}));
}

// On() is derived from the picture shown, not from a stored flag, which is why the last part can
// give the same sprite to both states.
TEST_F(ClubInputHelpersTest, AToggleSpriteIsOnExactlyWhileItShowsTheOnSprite) {
  auto* image = Rect("face", 100, 100, 50, 50)->object().AddComponent<engine::Image>();
  auto a = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
  auto b = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
  auto* face = image->object().AddComponent<ToggleSprite>();
  face->image = image->HandleAs<engine::Image>();
  face->offSprite = a;
  face->onSprite = b;
  face->SetState(false);
  EXPECT_FALSE(face->On());
  face->Toggle();
  EXPECT_TRUE(face->On());
  EXPECT_EQ(image->overrideSprite, b);
  face->Toggle();
  EXPECT_EQ(image->overrideSprite, a);

  face->onSprite = a;  // the same picture for both
  // The off state shows sprite a, which is now the on sprite too, so On() answers true. Toggling
  // swaps a for a and changes nothing.
  face->SetState(false);
  EXPECT_TRUE(face->On());
  face->Toggle();
  EXPECT_TRUE(face->On());
}

TEST_F(ClubInputHelpersTest, PropagateDragHandsTheButtonsDragsAndWheelToTheScrollView) {
  auto* view = Rect("list", 540, 1170, 800, 800);
  auto* scroll = view->object().AddComponent<engine::ScrollRect>();
  view->object().AddComponent<engine::Image>();
  // The content is 3000 high in a view of 800 and starts centred, which leaves 1100 to scroll
  // either way. The drag of 200 below stays clear of both ends.
  auto* content = Rect("content", 400, 400, 800, 3000, &view->object());
  scroll->content = content->HandleAs<engine::RectTransform>();
  scroll->horizontal = false;
  // Without inertia the list stops with the pointer, so the final position depends on the drag
  // alone.
  scroll->inertia = false;
  // Its centre on the screen's (540, 1170), the middle of the list.
  auto* button = Rect("button", 400, 1500, 600, 200, &content->object());
  button->object().AddComponent<engine::Image>();
  auto* trigger = button->object().AddComponent<engine::EventTrigger>();
  button->object().AddComponent<PropagateDrag>()->scrollView = scroll->HandleAs<engine::ScrollRect>();
  engine->Step(0.02f);

  using Type = engine::EventTriggerType;
  std::vector<Type> kinds;
  // The comparison covers order and count as well, so an extra or repeated trigger entry fails it.
  for (const auto& entry : trigger->triggers) kinds.push_back(entry.eventID);
  EXPECT_EQ(kinds, (std::vector<Type>{Type::BeginDrag, Type::Drag, Type::EndDrag, Type::InitializePotentialDrag,
                                      Type::Scroll}));

  // A drag that starts on the button moves the list.
  const float before = content->anchoredPosition().y;
  const engine::Vector2 start(540, 1170);
  engine->input().SetPointer(0, start.x, start.y, true);
  engine->Step(0.02f);
  // Five frames of 40 pixels make 200 in all. The check below asks for more than 100, so it holds
  // even if part of the first movement is spent before the drag begins.
  for (int i = 1; i <= 5; ++i) {
    engine->input().SetPointer(0, start.x, start.y + 40.0f * static_cast<float>(i), true);
    engine->Step(0.02f);
  }
  engine->input().SetPointer(0, start.x, start.y + 200, false);
  engine->Step(0.02f);
  EXPECT_GT(content->anchoredPosition().y, before + 100);
}

TEST_F(ClubInputHelpersTest, ActionsFollowTheElementsActivationAndTheClipboardTakesTheText) {
  auto object = engine::Object::Create("actions", &canvas->object());
  std::vector<std::string> raised;
  // The listeners are attached while the object is already active, so the log begins with the
  // deactivation.
  object->AddComponent<ActionOnEnable>()->action.AddListener([&] { raised.push_back("on"); });
  object->AddComponent<ActionOnDisable>()->action.AddListener([&] { raised.push_back("off"); });
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(raised, (std::vector<std::string>{"off", "on"}));

  object->AddComponent<engine::RectTransform>();
  auto* text = object->AddComponent<engine::Text>();
  text->SetText("KESTROVA-CODE-42");
  auto* copy = object->AddComponent<CopyToClipboardUtility>();
  copy->textField = text->HandleAs<engine::Text>();
  copy->CopyCodeToClipboard();
  EXPECT_EQ(engine->GetModule<engine::Clipboard>().GetText(), "KESTROVA-CODE-42");
  engine::RemoveImmediate(object.get());  // while `raised` is there for its last action
}

TEST_F(ClubInputHelpersTest, TheHeaderBarShowsSignOutOnlyForAProvidersAccountAndFollowsItLive) {
  game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
             R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations":
                {"btn_settings_v2": "Settings", "btn_signout_v2": "Sign out"}}})");
  // The texts were just rewritten on disk; a copy cached earlier would otherwise be served.
  engine->resources().ClearCache();
  AuthenticationData::SetSignedIn(true);
  AuthenticationData::SetAnonymousUser(true);

  auto header = engine::Object::Create("header", &canvas->object());
  // The header stays inactive while its references are wired, so the bar is first enabled with its
  // button and both labels in place.
  header->SetActive(false);
  auto signOut = engine::Object::Create("sign_out", header.get());
  auto* profile = engine::Object::Create("profile", header.get())->AddComponent<engine::Text>();
  auto* signOutLabel = engine::Object::Create("label", signOut.get())->AddComponent<engine::Text>();
  auto* bar = header->AddComponent<TopHeaderBar>();
  bar->signOutButtonObject = signOut;
  bar->profileText = profile->HandleAs<engine::Text>();
  bar->signOutText = signOutLabel->HandleAs<engine::Text>();
  header->SetActive(true);

  EXPECT_FALSE(signOut->activeSelf()) << "an anonymous account cannot sign out";
  EXPECT_EQ(profile->text, "Settings<sprite index=0 tint=1/>");
  EXPECT_EQ(signOutLabel->text, "Sign out<sprite index=0 tint=1/>");
  // The button needs both conditions, signed in and not anonymous. Each setter is followed by a
  // check with no frame between, so the bar must react within the call.
  AuthenticationData::SetAnonymousUser(false);
  EXPECT_TRUE(signOut->activeSelf()) << "a sign-in with a provider shows it without reopening";
  AuthenticationData::SetSignedIn(false);
  EXPECT_FALSE(signOut->activeSelf());

  header->SetActive(false);
  // The change made while the bar is disabled goes unnoticed, and enabling has to read the current
  // state rather than wait for the next change.
  AuthenticationData::SetSignedIn(true);
  EXPECT_FALSE(signOut->activeSelf()) << "not listening while disabled";
  header->SetActive(true);
  EXPECT_TRUE(signOut->activeSelf()) << "refreshed on enable";
}

}  // namespace
