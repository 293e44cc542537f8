/*
 * Drives the scale and position offsets from one damped cosine, whose absolute value keeps them
 * from swinging to the opposite side.
 */
#include "animation/scripted_animations/animation_bounce.h"

#include <cmath>

#include "animation/scripted_animations/utils/math_helper.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_bounce, "Kestrova.ScriptedAnimations.Animation_bounce");

void Animation_bounce::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  // Snaps to a whole number plus a half: amount 30 gives 2.5, 31 gives 3.5.
  const float w = std::floor((amount() - 0.5f) / 10.0f) + 0.5f;
  const float v = std::fabs(Utils::MathHelper::CosDecreasing(r, w, 1, 0, 0));
  f.SetScale(engine::Vector3(scale().x * v, scale().y * v, 0));
  f.SetPosition(engine::Vector3(direction().x * v, direction().y * v, 0));
}

}  // namespace Kestrova::ScriptedAnimations
