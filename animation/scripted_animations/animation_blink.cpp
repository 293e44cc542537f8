/*
 * Rounds the progress to switch alpha between 1 and 0 without fading: 0.4 gives 1, 0.6 gives 0.
 */
#include "animation/scripted_animations/animation_blink.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_blink, "Kestrova.ScriptedAnimations.Animation_blink");

void Animation_blink::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  f.SetAlpha(1.0f - std::nearbyint(f.real()));  // halves to even: shown at 0.5
}

}  // namespace Kestrova::ScriptedAnimations
