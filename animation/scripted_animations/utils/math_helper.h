#pragma once

namespace Kestrova::ScriptedAnimations::Utils {

// Easing helpers of the bouncing animations.
class MathHelper {
 public:
  // A damped cosine: e^-time x height x cos(width x pi x time + offset_x) + offset_y. With width w it
  // makes w half-waves per unit of time and decays to 1/e of its amplitude at time 1.
  static float CosDecreasing(float time, float width, float height, float offset_x, float offset_y);
};

}  // namespace Kestrova::ScriptedAnimations::Utils
