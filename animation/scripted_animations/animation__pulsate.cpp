/*
 * Scales both offsets linearly with the frame's progress; amount affects only the scale: scale 1,
 * amount 1 and progress 0.5 give 0.1.
 */
#include "animation/scripted_animations/animation__pulsate.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation__pulsate, "Kestrova.ScriptedAnimations.Animation__pulsate");

void Animation__pulsate::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  const float k = amount() * r * 0.2f;
  f.SetScale(engine::Vector3(scale().x * k, scale().y * k, 0));
  f.SetPosition(engine::Vector3(direction().x * r, direction().y * r, 0));
}

}  // namespace Kestrova::ScriptedAnimations
