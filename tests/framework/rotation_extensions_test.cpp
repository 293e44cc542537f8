/*
 * Checks the two LookAt2D overloads, which turn a transform or a PlayObj toward a direction in the
 * xy plane. They follow different rules: the transform ends half a turn away from the direction
 * and eases along the shortest way, while the PlayObj takes the plain angle less an offset and
 * eases between raw numbers. Both ease by frame time × 1.5.
 */
#include "engine/math/quaternion.h"
#include "engine/transform.h"
#include "framework/play_obj.h"
#include "framework/rotation_extensions.h"
#include "framework_fixture.h"

using Vantor::PlayObj;
using Vantor::RotationExtensions;

namespace {

class RotationExtensionsTest : public FrameworkTest {
 protected:
  // Sets the time without running a frame, so LookAt2D sees exactly this value when it is called
  // directly.
  void FrameTime(float dt) { engine->time().deltaTime = dt; }
};

TEST_F(RotationExtensionsTest, TransformFacesTheDirectionTurnedHalfRound) {
  struct Case {
    engine::Vector3 dir;
    bool easeOut;
    float frameTime;
    float startZ, expectedZ;  // degrees, as the transform reads them back (0..360)
  };
  // Without easing the result is the direction's angle plus 180: (0, 1) gives 90 + 180 = 270, and
  // (-1, 0) gives 360, read as 0. The length of the direction does not matter.
  const Case cases[] = {
      {{1, 0, 0}, false, 0, 0, 180},
      {{0, 1, 0}, false, 0, 0, 270},
      {{-1, 0, 0}, false, 0, 90, 0},
      {{0, -2, 0}, false, 0, 0, 90},
      {{1, 1, 0}, false, 0, 0, 225},
      // Eased: 0.2 s × 1.5 = 30 % of the shortest turn, here from 0 toward 270 (-90).
      {{0, 1, 0}, true, 0.2f, 0, 333},
      // A factor past 1 lands on the target.
      {{1, 0, 0}, true, 1.0f, 90, 180},
      // No frame time, no turn.
      {{1, 0, 0}, true, 0, 40, 40},
  };
  auto obj = engine::Object::Create("arrow");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << " ease " << c.easeOut);
    obj->transform().SetRotation(engine::Quaternion::Euler(0, 0, c.startZ));
    FrameTime(c.frameTime);
    RotationExtensions::LookAt2D(obj->transform(), c.dir, c.easeOut);
    const float z = obj->transform().eulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.expectedZ, 1e-2f);
  }
}

TEST_F(RotationExtensionsTest, PlayObjectTurnsByPlainNumbers) {
  struct Case {
    engine::Vector3 dir;
    float offsetAngle;
    bool easeOut;
    float frameTime;
    float start, expected;  // rotation2D, degrees
  };
  // In radians, for cos and sin; 57.29578 is the number of degrees in one radian.
  const float tenDegrees = 10.0f / 57.29578f;
  // The offset is subtracted: (0, 1) with 30 gives 90 - 30 = 60, and (1, 1) with -45 gives 45 + 45
  // = 90.
  const Case cases[] = {
      {{0, 1, 0}, 30, false, 0, 0, 60},
      {{-1, 0, 0}, 0, false, 0, 0, 180},
      {{0, -1, 0}, 0, false, 0, 0, -90},  // no wrap into 0..360
      {{1, 1, 0}, -45, false, 0, 0, 90},
      // From 350 toward 10 halfway (1/3 s × 1.5): the long way, through 180.
      {{std::cos(tenDegrees), std::sin(tenDegrees), 0}, 0, true, 1.0f / 3.0f, 350, 180},
      // The factor is clamped to 1.
      {{0, 1, 0}, 0, true, 2.0f, -30, 90},
  };
  auto obj = engine::Object::Create("tool");
  auto* play = obj->AddComponent<PlayObj>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << " offset " << c.offsetAngle);
    play->SetRotation2D(c.start);
    FrameTime(c.frameTime);
    RotationExtensions::LookAt2D(*play, c.dir, c.offsetAngle, c.easeOut);
    EXPECT_NEAR(play->rotation2D(), c.expected, 1e-3f);
  }
}

}  // namespace
