/*
 * Checks how the club's UI adapts to notches and rotation, on a simulated screen and device whose
 * safe area, cutouts and orientation the tests set by hand. SafeAreaHelper fits a rect to the safe
 * area and raises the orientation event that the notch reactions listen to.
 * DeviceOrientationChange polls for turns and cutout moves, and CutoutDetectionUI shifts a button
 * clear of a cutout that covers it. Some components act as soon as they are enabled and others
 * when frames or seconds pass, so the order of setting up, enabling and advancing matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "club/ui/cutout_detection_ui.h"
#include "club/ui/device_orientation_change.h"
#include "club/ui/notch_reaction.h"
#include "club/ui/safe_area_helper.h"
#include "club_ui_fixture.h"
#include "engine/input.h"

using Kestrova::Subscription::UI::CutoutDetectionUI;
using Kestrova::Subscription::UI::DeviceOrientationChange;
using Kestrova::Subscription::UI::ReactToBottomNotch;
using Kestrova::Subscription::UI::ReactToTopNotch;
using Kestrova::Subscription::UI::SafeAreaHelper;

class SafeAreaTest : public ClubUiTest {
 protected:
  SafeAreaHelper* Helper(bool raises = true) {
    auto* rect = Stretched("SafeArea");
    auto* helper = rect->object().AddComponent<SafeAreaHelper>();
    // Setting the flag after the component was added is early enough, because the event is first
    // raised on the first frame. The safe area itself is applied as soon as the component is
    // added.
    helper->callScreenOrientationChangeEvent = raises;
    return helper;
  }

  // A poller whose events are counted from its very first check.
  DeviceOrientationChange* Poller() {
    auto object = engine::Object::Create("Poller");
    // Activating the object runs the first check at once, so the listeners are added while it is
    // inactive; otherwise the first cutout reading would be missed.
    object->SetActive(false);
    auto* poller = object->AddComponent<DeviceOrientationChange>();
    poller->OnOrientationChange.AddListener([this] { ++turns; });
    poller->OnCutoutsPositionChange.AddListener([this] { ++cutoutMoves; });
    object->SetActive(true);
    return poller;
  }

  // A 200 × 100 button centred at (140, 2290): its middle segment runs from x 40 to 240.
  CutoutDetectionUI* Button(engine::RectTransform* pinned = nullptr) {
    auto* rect = Rect("Button", 140, 2290, 200, 100);
    // Stays inactive until the pinned list is filled, so the component does not start with an
    // empty list.
    rect->object().SetActive(false);
    auto* ui = rect->object().AddComponent<CutoutDetectionUI>();
    if (pinned) ui->pinnedTransforms.push_back(pinned->HandleAs<engine::RectTransform>());
    rect->object().SetActive(true);
    return ui;
  }

  // Every poller of a test adds to these same two totals, so they cannot tell which poller raised
  // an event.
  int turns = 0;
  int cutoutMoves = 0;
};

TEST_F(SafeAreaTest, FitsTheSafeAreaWithTheLargerSideInsetOnBothSides) {
  // The offsets are measured from the lower left and upper right corners, so an inset at the right
  // or the top is negative.
  struct Case {
    const char* name;
    int width, height;
    engine::ScreenRect safe;
    engine::Vector2 offsetMin, offsetMax;
    float top, bottom;
  };
  // In landscape the left inset is 80 and the right one 2340 - 80 - 2260 = 0; the larger, 80, is
  // used on both sides, which keeps the content centred. In the last case the safe area ends at 60
  // + 2180 = 2240 of 2340, leaving 100 on top and 60 below.
  const Case cases[] = {
      {"portrait, notch on top", 1080, 2340, {0, 0, 1080, 2240}, {0, 0}, {0, -100}, 100, 0},
      {"landscape, notch on the left", 2340, 1080, {80, 0, 2260, 1080}, {80, 0}, {-80, 0}, 0, 0},
      {"portrait, notch and home bar", 1080, 2340, {0, 60, 1080, 2180}, {0, 60}, {0, -100}, 100, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(c.width, c.height);
    engine->screen().SetSafeArea(c.safe.x, c.safe.y, c.safe.width, c.safe.height);
    auto* helper = Helper();
    auto* rect = helper->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->offsetMin(), c.offsetMin) << "applied at creation";
    EXPECT_EQ(rect->offsetMax(), c.offsetMax);
    EXPECT_FLOAT_EQ(SafeAreaHelper::GetTopNotchHeight(), c.top);
    EXPECT_FLOAT_EQ(SafeAreaHelper::GetBottomNotchHeight(), c.bottom);
    // Removed at once, so this helper is gone before the next case changes the screen.
    engine::RemoveImmediate(&helper->object());
    Frames(1);
  }
}

TEST_F(SafeAreaTest, FollowsASafeAreaChangeInTheNextFrame) {
  auto* rect = Helper()->GetComponent<engine::RectTransform>();
  // This frame passes with the full screen still free, so the offset seen later comes from the
  // change and not from creation.
  Frames(1);
  EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0));
  engine->screen().SetSafeArea(0, 0, 1080, 2240);
  Frames(1);
  EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, -100));
}

TEST_F(SafeAreaTest, RaisesTheOrientationEventOnTheFirstFrameOnAChangeAndOnResume) {
  std::vector<engine::ScreenOrientation> heard;
  SafeAreaHelper::Subscribe([&](engine::ScreenOrientation o) { heard.push_back(o); });
  engine->screen().orientation = engine::ScreenOrientation::Portrait;
  Helper();
  // A second helper that must not raise the event; if it did, the counts below would double.
  SafeAreaHelper* silent = Helper(false);
  EXPECT_TRUE(heard.empty()) << "nothing before the first frame";
  Frames(3);
  ASSERT_EQ(heard.size(), 1u) << "once on the first frame, without any rotation";
  EXPECT_EQ(heard[0], engine::ScreenOrientation::Portrait);

  engine->screen().SetSafeArea(0, 0, 1080, 2240);
  Frames(2);
  EXPECT_EQ(heard.size(), 1u) << "a safe area change alone is no orientation change";

  engine->screen().orientation = engine::ScreenOrientation::LandscapeLeft;
  // Two frames, so an event raised again on the frame after the turn would push the count past
  // two.
  Frames(2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], engine::ScreenOrientation::LandscapeLeft);

  // Pausing raises nothing. The resume raises inside SetPaused itself, with no frame in between.
  engine->SetPaused(true);
  EXPECT_EQ(heard.size(), 2u);
  engine->SetPaused(false);
  EXPECT_EQ(heard.size(), 3u) << "a resume counts as a change";
  EXPECT_EQ(silent->screenOrientation, engine::ScreenOrientation::LandscapeLeft) << "the silent one still follows";
}

TEST_F(SafeAreaTest, NotchReactionsMoveTheirTargetFromItsStartOnEveryEvent) {
  engine->screen().SetSafeArea(0, 60, 1080, 2180);  // top band 100, bottom band 60
  struct Case {
    const char* name;
    // `towardsCentre` sets `down` on the top reaction and `up` on the bottom one, so in both it
    // means away from the notch.
    bool top, towardsCentre;
    float expectedY;
  };
  // The top reaction moves by its whole band of 100, the bottom one by half of 60. From a start of
  // 500 that gives 400 or 600, and 530 or 470.
  const Case cases[] = {
      {"top, down", true, true, 400},
      {"top, up", true, false, 600},
      {"bottom, up by half the band", false, true, 530},
      {"bottom, down by half the band", false, false, 470},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* target = Rect("Target", 10, 500, 50, 50);
    auto holder = engine::Object::Create("Holder", &canvas->object());
    // Inactive while the target and direction are set, because the reaction moves its target as
    // soon as it is enabled.
    holder->SetActive(false);
    if (c.top) {
      auto* react = holder->AddComponent<ReactToTopNotch>();
      react->target = target->HandleAs<engine::RectTransform>();
      react->down = c.towardsCentre;
    } else {
      auto* react = holder->AddComponent<ReactToBottomNotch>();
      react->target = target->HandleAs<engine::RectTransform>();
      react->up = c.towardsCentre;
    }
    holder->SetActive(true);
    EXPECT_EQ(target->anchoredPosition(), engine::Vector2(10, c.expectedY)) << "on enable";

    // Displaces the target on both axes. Were the reaction to move it from where it is now, the
    // first case would give (0, -100) instead of (10, 400).
    target->SetAnchoredPosition(engine::Vector2(0, 0));
    SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(target->anchoredPosition(), engine::Vector2(10, c.expectedY)) << "from the start, not from where it was";

    holder->SetActive(false);
    // A listener left behind would put the target back at its expected place, which the check for
    // (0, 0) rules out.
    target->SetAnchoredPosition(engine::Vector2(0, 0));
    SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(target->anchoredPosition(), engine::Vector2(0, 0)) << "a disabled reaction does not listen";
    engine::RemoveImmediate(holder.get());
    engine::RemoveImmediate(&target->object());
    Frames(1);
  }
}

TEST_F(SafeAreaTest, ReportsTurnsWithinAPeriodAndIgnoresLyingFlat) {
  engine->input().deviceOrientation = engine::DeviceOrientation::Portrait;
  Poller();
  EXPECT_EQ(turns, 0) << "the starting orientation is no turn";

  engine->input().deviceOrientation = engine::DeviceOrientation::FaceUp;
  Run(1.0f);
  EXPECT_EQ(turns, 0) << "lying flat";

  engine->input().deviceOrientation = engine::DeviceOrientation::LandscapeLeft;
  Run(0.5f);
  EXPECT_EQ(turns, 1) << "within 0.5 s of real time";
  Run(1.0f);
  EXPECT_EQ(turns, 1) << "once";

  // Game time stands still from here, so polling by scaled time would miss the turn back to
  // portrait.
  engine->time().timeScale = 0;
  engine->input().deviceOrientation = engine::DeviceOrientation::Portrait;
  Run(0.5f);
  EXPECT_EQ(turns, 2) << "real time: a paused game still polls";
}

TEST_F(SafeAreaTest, ReportsTheFirstCutoutReadingAndMovesOfTheFirstCutout) {
  // Held by reference, so assigning to it changes what the simulated screen reports.
  auto& cutouts = engine->screen().cutouts;
  Poller();
  EXPECT_EQ(cutoutMoves, 1) << "the first reading counts, an empty one too";

  cutouts = {engine::ScreenRect{500, 2300, 80, 40}};
  Run(1.0f);
  EXPECT_EQ(cutoutMoves, 1) << "a list that fills after being empty raises nothing";

  // The stored list is still the empty one, so a move cannot be seen either.
  cutouts = {engine::ScreenRect{0, 2300, 80, 40}};
  Run(1.0f);
  EXPECT_EQ(cutoutMoves, 1);
}

TEST_F(SafeAreaTest, RaisesWhenTheFirstCutoutMoves) {
  auto& cutouts = engine->screen().cutouts;
  cutouts = {engine::ScreenRect{500, 2300, 80, 40}};
  Poller();
  EXPECT_EQ(cutoutMoves, 1);
  // Only the size changes, from 80 × 40 to 90 × 50; x and y stay at 500 and 2300.
  cutouts = {engine::ScreenRect{500, 2300, 90, 50}};
  Run(1.0f);
  EXPECT_EQ(cutoutMoves, 1) << "only the position counts";
  cutouts = {engine::ScreenRect{0, 1000, 80, 40}};
  Run(0.5f);
  EXPECT_EQ(cutoutMoves, 2);
  cutouts.clear();
  Run(1.0f);
  EXPECT_EQ(cutoutMoves, 2) << "a list that empties raises nothing";
}

TEST_F(SafeAreaTest, RemovingOnePollerStopsEveryPoller) {
  engine->input().deviceOrientation = engine::DeviceOrientation::Portrait;
  Poller();
  DeviceOrientationChange* second = Poller();
  // Both pollers add to `turns`, so zero after the turn below shows that the first one went silent
  // as well.
  engine::RemoveImmediate(&second->object());
  Frames(1);
  engine->input().deviceOrientation = engine::DeviceOrientation::LandscapeRight;
  Run(2.0f);
  EXPECT_EQ(turns, 0);
  // The device is already in LandscapeRight, so this poller takes that as its start. An old poller
  // coming back to life would report the turn from Portrait.
  Poller();
  Run(2.0f);
  EXPECT_EQ(turns, 0) << "a new poller starts from the current orientation; the stopped ones stay stopped";
}

TEST_F(SafeAreaTest, PushesTheButtonAndItsPinnedElementsOutOfTheNotch) {
  // The notch runs from x 20 to 80: the segment begins 40 pixels left of its right edge.
  engine->screen().cutouts = {engine::ScreenRect{20, 2240, 60, 100}};
  auto* label = Rect("Label", 140, 2200, 100, 40);
  CutoutDetectionUI* ui = Button(label);
  auto* button = ui->GetComponent<engine::RectTransform>();
  Frames(1);
  // The overlap is 80 - 40 = 40 pixels, converted at 1536 canvas units for 2340 pixels of screen
  // height.
  const float push = 40.0f * 1536.0f / 2340.0f;  // about 26.26 canvas units
  EXPECT_NEAR(push, 26.26f, 0.01f);
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, 140 + push);
  EXPECT_FLOAT_EQ(button->anchoredPosition().y, 2290);
  EXPECT_FLOAT_EQ(label->anchoredPosition().x, 140 + push);

  // A turn of the device runs it now, after 1 s and after 2 s, each from the recorded positions.
  label->SetAnchoredPosition(engine::Vector2(label->anchoredPosition().x, 2100));
  engine->input().deviceOrientation = engine::DeviceOrientation::PortraitUpsideDown;
  // The runs end at 0.6, 1.6 and 2.6 s. With the turn noticed within 0.5 s, the three passes fall
  // by 0.5, 1.5 and 2.5 s, one in each run.
  Run(0.6f);
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, 140 + push);
  // Pushing again from the moved position would give about 140 + 2 × 26.26 = 192.5 here.
  Run(1.0f);
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, 140 + push) << "the re-run at 1 s does not add up";
  Run(1.0f);
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, 140 + push);
  EXPECT_FLOAT_EQ(label->anchoredPosition().x, 140 + push);
  EXPECT_FLOAT_EQ(label->anchoredPosition().y, 2100) << "pinned elements keep their own height";
}

TEST_F(SafeAreaTest, OnlyACoveringNotchMovesTheButton) {
  struct Case {
    const char* name;
    engine::ScreenRect cutout;
    float expectedX;
  };
  const float scale = 1536.0f / 2340.0f;
  // The segment lies at y 2290, and a notch that only touches its end does not count. The button
  // sits in the left half of a 1080 pixel wide screen, so it moves right until its left end
  // reaches the notch's right edge: 160 - 40 = 120 pixels give about 78.8 units, and 300 - 40 =
  // 260 give about 170.7.
  const Case cases[] = {
      {"touching the right edge", {240, 2240, 60, 100}, 140},
      {"touching the top edge", {0, 2340, 1080, 40}, 140},
      {"above the segment", {0, 2300, 300, 40}, 140},
      {"inside, right half of the screen", {900, 2240, 100, 100}, 140},
      {"spanning, centre left", {60, 2240, 100, 100}, 140 + (160 - 40) * scale},
      {"ending inside from the right half", {200, 2240, 100, 100}, 140 + (300 - 40) * scale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine->screen().cutouts = {c.cutout};
    CutoutDetectionUI* ui = Button();
    Frames(1);
    EXPECT_FLOAT_EQ(ui->GetComponent<engine::RectTransform>()->anchoredPosition().x, c.expectedX);
    engine::RemoveImmediate(&ui->object());
    Frames(1);
  }
}

TEST_F(SafeAreaTest, OverlapWidthClearsTheNotchOnTheNearSide) {
  // At this width the segments lie in the right half, beyond x 1170. There the overlap runs from
  // the notch's left edge to the segment's right end, the mirror image of the left half.
  SetScreen(2340, 1080);
  struct Case {
    const char* name;
    float x0, x1, y;
    float expected;
  };
  const engine::Rect notch(2200, 400, 100, 200);  // x 2200..2300, y 400..600
  // The result is positive on this side too. A segment starting inside at 2250 still yields 140,
  // the whole way from 2340 back to 2200, not just the 50 it covers. The lower edge belongs to the
  // notch: y 400 counts and 399 does not.
  const Case cases[] = {
      {"right half, ends inside", 2100, 2250, 500, 2250 - 2200},
      {"right half, starts inside", 2250, 2340, 500, 2340 - 2200},
      {"within", 2210, 2290, 400, 2290 - 2200},
      {"below", 2100, 2250, 399, 0},
      {"beside", 2000, 2199, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(CutoutDetectionUI::OverlapWidth({c.x0, c.y, 0}, {c.x1, c.y, 0}, notch), c.expected);
  }
}
