/*
 * Computes the angle and the place on the circle from the same progress value each frame, so the
 * rotation and the movement stay in step.
 */
#include "animation/scripted_animations/animation_swing.h"

#include "animation/scripted_animations/utils/swing_path.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_swing, "Kestrova.ScriptedAnimations.Animation_swing");

void Animation_swing::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  f.SetRotation(Utils::SwingPath::SwingAngle(amount(), r));
  f.SetPosition(Utils::SwingPath::CirclePosition(direction(), r));
}

}  // namespace Kestrova::ScriptedAnimations
