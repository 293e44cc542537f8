/*
 * Drives size, offset and visibility from one eased progress value.
 */
#include "animation/scripted_animations/animation_scale.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_scale, "Kestrova.ScriptedAnimations.Animation_scale");

void Animation_scale::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  // Amount 0 is linear; amount 25 squares the progress, so halfway reads as 0.25.
  const float a = std::pow(f.real(), (amount() + 25.0f) / 25.0f);
  const engine::Vector3 s(scale().x * a, scale().y * a, 0);
  f.SetScale(s);
  f.SetPosition(engine::Vector3(direction().x * a, direction().y * a, 0));
  // An offset of -1 is size zero; both axes must be nearly there.
  const bool gone = static_cast<double>(s.x) <= -0.99 && static_cast<double>(s.y) <= -0.99;
  f.SetAlpha(gone ? 0.0f : 1.0f);
}

}  // namespace Kestrova::ScriptedAnimations
