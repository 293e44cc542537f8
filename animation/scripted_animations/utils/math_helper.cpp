/*
 * Computes a decaying oscillation from its arguments alone: width 1, height 1 and no offsets give
 * 1 at time 0 and about -0.37 at time 1.
 */
#include "animation/scripted_animations/utils/math_helper.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations::Utils {

float MathHelper::CosDecreasing(float time, float width, float height, float offset_x, float offset_y) {
  constexpr float kE = 2.7182817f;
  constexpr float kPi = 3.1415927f;
  return std::pow(kE, -time) * height * std::cos(width * kPi * time + offset_x) + offset_y;
}

}  // namespace Kestrova::ScriptedAnimations::Utils
