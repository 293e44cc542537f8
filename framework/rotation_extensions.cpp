/*
 * Converts a direction vector to an angle in degrees and applies it to a transform or a play
 * object, either directly or by a share of the remaining turn per call, so easing needs a call
 * each frame.
 */
#include "framework/rotation_extensions.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "framework/play_obj.h"

namespace Vantor {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float DirectionAngle(const engine::Vector3& dir) { return std::atan2(dir.y, dir.x) * kDegreesPerRadian; }

// The share of the remaining turn: a 0.02 s frame gives 0.03, so the turn slows as it nears the
// target.
float EaseStep() { return engine::GetTime().deltaTime * RotationExtensions::EASE_OUT_SPEED; }

}  // namespace

void RotationExtensions::LookAt2D(engine::Transform& transform, const engine::Vector3& dir, bool easeOut) {
  // Direction (1, 0) gives 180 degrees, (0, 1) gives 270.
  const engine::Quaternion target = engine::Quaternion::Euler(0, 0, DirectionAngle(dir) + 180);
  if (!easeOut) {
    transform.SetRotation(target);
    return;
  }
  transform.SetRotation(engine::Quaternion::Slerp(transform.rotation(), target, EaseStep()));
}

void RotationExtensions::LookAt2D(PlayObj& playObj, const engine::Vector3& dir, float offsetAngle, bool easeOut) {
  const float target = DirectionAngle(dir) - offsetAngle;
  if (!easeOut) {
    playObj.SetRotation2D(target);
    return;
  }
  playObj.SetRotation2D(engine::Mathf::Lerp(playObj.rotation2D(), target, EaseStep()));
}

}  // namespace Vantor
