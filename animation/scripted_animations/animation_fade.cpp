/*
 * Turns progress into opacity that falls as the progress read through real() rises, scaled by
 * amount.
 */
#include "animation/scripted_animations/animation_fade.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_fade, "Kestrova.ScriptedAnimations.Animation_fade");

void Animation_fade::SetStartValues() { frame().SetAlpha(inverted() ? 0.0f : 1.0f); }

void Animation_fade::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  // Amount 50 at real 0.25 gives 0.5 x 0.75 = 0.375.
  f.SetAlpha(amount() / 100.0f * (1.0f - f.real()));
}

}  // namespace Kestrova::ScriptedAnimations
