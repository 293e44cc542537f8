/*
 * Derives both the turn and the place on the circle from the same progress, so they stay in step.
 */
#include "animation/scripted_animations/animation_rotate.h"

#include <cmath>

#include "animation/scripted_animations/utils/swing_path.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_rotate, "Kestrova.ScriptedAnimations.Animation_rotate");

void Animation_rotate::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  // Amount 50 at real 0.5 gives -90 degrees, or 90 when inverted.
  f.SetRotation((inverted() ? 1.0f : -1.0f) * amount() / 100.0f * 360.0f * r);
  f.SetPosition(Utils::SwingPath::CirclePosition(direction(), r));
}

}  // namespace Kestrova::ScriptedAnimations
