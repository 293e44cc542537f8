/*
 * Scales the direction by one sine value per frame, so both axes turn at the same moments.
 */
#include "animation/scripted_animations/animation_wave.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_wave, "Kestrova.ScriptedAnimations.Animation_wave");

void Animation_wave::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  // Amount 20 gives 3 half-waves; a multiple of 10 ends at the start point.
  const float v = std::sin((std::fabs(amount() / 10.0f) + 1.0f) * f.real() * kPi);
  f.SetPosition(engine::Vector3(direction().x * v, direction().y * v, 0));
}

}  // namespace Kestrova::ScriptedAnimations
