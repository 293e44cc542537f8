/*
 * Shifts a point sideways from a direction, using the caller's matrix as workspace: d (0, 1), p
 * (0, 0) and h 2 give (-2, 0).
 */
#include "animation/scripted_animations/utils/weave_path.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations::Utils {

engine::Vector3 WeavePath::Position(Matrix3x3& matrix, const engine::Vector2& d, float px, float py, float h) {
  const float a = std::atan2(d.y, d.x);
  matrix.Reset();
  matrix.Translate(px, py);
  matrix.Rotate(-a);
  matrix.Translate(0, h);
  matrix.Rotate(a);
  return engine::Vector3(matrix.tx(), matrix.ty(), 0);
}

}  // namespace Kestrova::ScriptedAnimations::Utils
