#pragma once

#include "animation/scripted_animations/utils/matrix3x3.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Kestrova::ScriptedAnimations::Utils {

// The path of the weaving slides.
class WeavePath {
 public:
  // The point (px, py) pushed by h across the direction d, to its left: built on `matrix` as
  // Reset, Translate(p), Rotate(-a), Translate(0, h), Rotate(a) with a the angle of d.
  static engine::Vector3 Position(Matrix3x3& matrix, const engine::Vector2& d, float px, float py, float h);
};

}  // namespace Kestrova::ScriptedAnimations::Utils
