/*
 * Checks which source the reported position comes from: the last touch seen or the mouse.
 */
#include "framework/vantor_input.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"

namespace {

using Vantor::VantorInput;

class VantorInputTest : public EngineTest {
 protected:
};

TEST_F(VantorInputTest, OnATouchDeviceTheLastFingerPositionStays) {
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(0, 0, 0)) << "zero before the first touch";
  engine->input().SetPointer(0, 10, 20, true);
  Frames(1);
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(10, 20, 0));
  engine->input().SetPointer(0, 30, 40, false);
  // The lifted finger has to be gone from the touch list before the position is read, which the
  // assertion below makes sure of. The release point 30, 40 must not replace 10, 20.
  Frames(2);
  ASSERT_EQ(engine->input().touchCount(), 0);
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(10, 20, 0)) << "the finger seen last, not where it lifted";
}

TEST_F(VantorInputTest, InTheEditorOrWithoutTouchTheMouseCounts) {
  // With the simulation off the touch does not move the mouse, so 5, 6 and 10, 20 tell the two
  // sources apart.
  engine->input().simulateMouseWithTouches = false;
  engine->input().SetMousePosition(5, 6);
  engine->input().SetPointer(0, 10, 20, true);
  Frames(1);
  // No frame runs between the changes below, so the source has to be chosen at the moment of the
  // call.
  engine->application().touchSupported = false;
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(5, 6, 0));
  engine->application().touchSupported = true;
  engine->application().platform = engine::RuntimePlatform::LinuxEditor;
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(5, 6, 0));
  engine->application().platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(VantorInput::Position(), engine::Vector3(10, 20, 0));
}

}  // namespace
