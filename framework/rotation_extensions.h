#pragma once

#include "engine/math/vector3.h"
#include "engine/transform.h"

namespace Vantor {

class PlayObj;

// Turns a transform or a play object to face a direction in the x-y plane, at once or eased toward it
// at EASE_OUT_SPEED per second of frame time.
class RotationExtensions {
 public:
  static constexpr float EASE_OUT_SPEED = 1.5f;

  // The transform's rotation about z becomes the direction's angle + 180 degrees; eased, it turns
  // toward it by spherical interpolation.
  static void LookAt2D(engine::Transform& transform, const engine::Vector3& dir, bool easeOut);
  // The play object's rotation2D becomes the direction's angle - offsetAngle degrees; eased, it moves
  // toward it by plain number interpolation (no wrap at 360, so 350 toward 10 turns through 180).
  static void LookAt2D(PlayObj& playObj, const engine::Vector3& dir, float offsetAngle, bool easeOut);
};

}  // namespace Vantor
