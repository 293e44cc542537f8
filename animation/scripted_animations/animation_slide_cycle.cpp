/*
 * Each start mirrors the progress at which the last run stopped and flips the easing curve.
 * PlayCurrentFrame records the progress that the next SetStartValues reads.
 */
#include "animation/scripted_animations/animation_slide_cycle.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_slideCycle, "Kestrova.ScriptedAnimations.Animation_slideCycle");

void Animation_slideCycle::SetStartValues() {
  // A run stopped at 0.3 restarts at 0.7; the initial 1 gives 0.
  frame().SetCompleted(1.0f - m_lastCompleted);
  SetInverted(!inverted());
}

void Animation_slideCycle::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  const float b = inverted() ? 1.0f - (r - 1.0f) * (r - 1.0f) : r * r;
  f.SetPosition(engine::Vector3(direction().x * b, direction().y * b, 0));
  m_lastCompleted = f.completed();
}

}  // namespace Kestrova::ScriptedAnimations
