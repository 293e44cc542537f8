/*
 * Feeds key, mouse and pointer events straight into an Input object and advances it with
 * BeginFrame, without an engine. Events wait until the next step, and queries then describe that
 * one frame. When a key or finger changes several times between two steps, the changes are spread
 * over successive frames so that each can be seen. Touches also drive a simulated mouse, which the
 * later tests check.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// A fixed frame length lets touch times and tap pauses be worked out by hand: 60 steps make one
// second.
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  void Step() { input.BeginFrame(kFrame); }
  Input input;
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldThenUp) {
  input.PressKey(KeyCode::Space);
  Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.anyKeyDown());
  Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.anyKey());
  EXPECT_FALSE(input.anyKeyDown());
  input.PressKey(KeyCode::Space);  // repeat of a held key is no new press
  Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
  input.ReleaseKey(KeyCode::Space);
  Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  // With no new event the up state must end by itself after its single frame.
  Step();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.anyKey());
}

TEST_F(InputTest, QuickTapsBetweenStepsAreNotLost) {
  // Press, release, press again, all before one step: down, up, down in three frames.
  input.PressKey(KeyCode::Escape);
  input.ReleaseKey(KeyCode::Escape);
  input.PressKey(KeyCode::Escape);
  input.PressKey(KeyCode::A);  // another key is not held back by Escape's queue
  Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
  // Nothing new has arrived; this frame takes the release that was still queued.
  Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
  Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, MouseButtonsAreKeysToo) {
  input.SetMouseButton(1, true);
  // The release waits for the following frame, so the first step still reports the button as down.
  input.SetMouseButton(1, false);
  input.SetMouseButton(9, true);  // out of range: ignored
  input.SetMousePosition(10, 20);
  input.SetScrollDelta(0, 1);
  // Scroll amounts between two steps add up, here 1 + 2 = 3, and start again from zero in the next
  // frame.
  input.SetScrollDelta(0, 2);
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(input.GetMouseButton(9));
  EXPECT_EQ(input.mousePosition().x, 10);
  EXPECT_EQ(input.mousePosition().y, 20);
  EXPECT_EQ(input.mouseScrollDelta().y, 3);
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_EQ(input.mouseScrollDelta().y, 0);
  EXPECT_EQ(input.mousePosition().x, 10);  // the position stays
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  input.SetPointer(3, 100, 200, true);
  Step();
  // GetTouch takes a position among the current touches, not a finger id: finger 3 is at index 0.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).deltaX, 0);

  Step();  // no news: stationary
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.SetPointer(3, 110, 190, true);
  input.SetPointer(3, 130, 180, true);  // two moves in one frame add up
  Step();
  const Touch& moved = input.GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.x, 130);
  // Measured from the last reported place, not the last event: 130 - 100 = 30, and 180 - 200 = -20
  // for y.
  EXPECT_EQ(moved.deltaX, 30);
  EXPECT_EQ(moved.deltaY, -20);
  // The stationary frame did not restart the clock, so two frames have passed since the touch
  // began.
  EXPECT_FLOAT_EQ(moved.deltaTime, 2 * kFrame);  // since the touch last changed

  input.SetPointer(3, 130, 180, true);  // same place: still stationary
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaX, 0);

  // A lift can bring a new place, which the Ended touch reports. The touch stays listed for that
  // one frame, and after it index 0 is out of range.
  input.SetPointer(3, 135, 180, false);
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).x, 135);
  Step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TapBetweenTwoStepsBeginsThenEnds) {
  input.SetPointer(0, 5, 5, true);
  input.ReleasePointer(0);
  // The same finger comes down again before any step, so its second touch has to wait until the
  // first has ended.
  input.SetPointer(0, 50, 50, true);  // and a second tap elsewhere
  input.ReleasePointer(0);
  TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  for (TouchPhase phase : expected) {
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, phase);
  }
  // The last place is that of the second tap, so the two were not merged.
  EXPECT_EQ(input.GetTouch(0).x, 50);
  Step();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchIsReportedOnce) {
  input.SetPointer(1, 5, 5, true);
  Step();
  input.CancelPointer(1);
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TapCountGrowsForQuickTapsAtOnePlace) {
  // Reads the count in the frame the touch begins, then steps once more so that the touch has
  // ended before the next tap.
  auto tap = [&](float x) {
    input.SetPointer(0, x, 10, true);
    Step();
    int count = input.GetTouch(0).tapCount;
    input.ReleasePointer(0);
    Step();
    return count;
  };
  EXPECT_EQ(tap(10), 1);
  EXPECT_EQ(tap(12), 2);
  EXPECT_EQ(tap(300), 1);  // far away
  // The place stays the same here, so only the pause can set the count back to 1.
  for (int i = 0; i < 60; ++i) Step();  // one second later
  EXPECT_EQ(tap(300), 1);
}

TEST_F(InputTest, SecondFingerCountsOnlyWithMultiTouch) {
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi);
    // Both rounds share one Input, so touches of the first must be cleared. A reset keeps the
    // options, hence multi-touch is set each time.
    input.Reset();
    input.multiTouchEnabled = multi;
    input.SetPointer(0, 1, 1, true);
    Step();
    input.SetPointer(1, 2, 2, true);
    Step();
    EXPECT_EQ(input.touchCount(), multi ? 2 : 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // The ignored finger stays ignored for its whole life, even after the first one lifts.
    input.ReleasePointer(0);
    input.SetPointer(1, 3, 3, true);
    // The first step reports finger 0 as ended and the second drops it from the list, leaving
    // finger 1 only if it was counted from the start.
    Step();
    Step();
    EXPECT_EQ(input.touchCount(), multi ? 1 : 0);
    input.ReleasePointer(1);
    Step();
    Step();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(InputTest, WithoutMultiTouchAFingerDownAsTheOnlyOneLiftsBeginsNextFrame) {
  input.multiTouchEnabled = false;
  input.SetPointer(0, 1, 1, true);
  Step();
  input.ReleasePointer(0);
  // Finger 0 has lifted by now, so finger 1 is accepted. Its start is held back one frame, which
  // keeps the count at one while finger 0 is reported as ended.
  input.SetPointer(1, 2, 2, true);
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, FirstTouchDrivesTheMouse) {
  input.SetPointer(7, 40, 60, true);
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition().x, 40);
  EXPECT_EQ(input.mousePosition().y, 60);

  input.SetPointer(8, 500, 500, true);  // a second finger does not take the mouse
  input.SetPointer(7, 45, 65, true);
  Step();
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition().x, 45);

  input.ReleasePointer(7);
  Step();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // The mouse stays where the finger last was, instead of jumping to finger 8.
  EXPECT_EQ(input.mousePosition().x, 45);
  Step();
  EXPECT_FALSE(input.GetMouseButton(0));  // finger 8 is still down but came second
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, QuickTouchTapClicksTheSimulatedMouse) {
  input.SetPointer(0, 9, 9, true);
  input.ReleasePointer(0);
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  Step();
  // The simulated button follows the touch, so a tap within one frame still gives a down and an up
  // in separate frames.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, NoSimulatedMouseWhenSwitchedOff) {
  input.simulateMouseWithTouches = false;
  input.SetPointer(0, 9, 9, true);
  Step();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition().x, 0);
  // Only the simulation is off; the touch itself is still reported.
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, ResetDropsQueuedAndHeldState) {
  input.PressKey(KeyCode::B);
  Step();
  // The release and the new touch are still queued at the reset, while the key is held. All three
  // must go, and dropping the held key must not show up as a release.
  input.ReleaseKey(KeyCode::B);
  input.SetPointer(0, 1, 1, true);
  input.multiTouchEnabled = false;
  input.Reset();
  Step();
  EXPECT_FALSE(input.GetKey(KeyCode::B));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::B));
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.multiTouchEnabled) << "options survive a reset";
}

}  // namespace
}  // namespace engine
