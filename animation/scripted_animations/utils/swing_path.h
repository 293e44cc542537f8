#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Kestrova::ScriptedAnimations {
class ScriptedAnimation;
}

namespace Kestrova::ScriptedAnimations::Utils {

// The paths of the turning and swinging kinds.
class SwingPath {
 public:
  // Once round the circle of radius |d| centred at d, starting and ending at the origin (r 0 to 1).
  static engine::Vector3 CirclePosition(const engine::Vector2& d, float r);
  // From -1.8 x amount degrees at r = 0 to +1.8 x amount at r = 1 along a cosine.
  static float SwingAngle(float amount, float r);
  // On the first call (while `startPos` is still (0, 0)) takes the object's world position as
  // `startPos` and moves the animation's anchor by it, making the anchor a world point.
  static void TakeAnchor(ScriptedAnimation& animation, engine::Vector2& startPos);
  // The offset from `start` that turns it by `degrees` about `anchor`.
  static engine::Vector3 OrbitPosition(const engine::Vector2& start, const engine::Vector2& anchor, float degrees);
};

}  // namespace Kestrova::ScriptedAnimations::Utils
