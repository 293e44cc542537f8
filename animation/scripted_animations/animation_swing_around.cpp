/*
 * Picks its path every frame by the direction: nonzero on either axis means the circle, zero on
 * both means an orbit round the anchor by the same angle as the rotation.
 */
#include "animation/scripted_animations/animation_swing_around.h"

#include "animation/scripted_animations/utils/swing_path.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_swing_around, "Kestrova.ScriptedAnimations.Animation_swing_around");

void Animation_swing_around::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  const engine::Vector2 d = direction();
  if (d.x != 0 || d.y != 0) {
    f.SetRotation(Utils::SwingPath::SwingAngle(amount(), r));
    f.SetPosition(Utils::SwingPath::CirclePosition(d, r));
    return;
  }
  // Must precede OrbitPosition, which takes the start position and the anchor.
  Utils::SwingPath::TakeAnchor(*this, m_startPos);
  const float q = Utils::SwingPath::SwingAngle(amount(), r);
  f.SetRotation(q);
  f.SetPosition(Utils::SwingPath::OrbitPosition(m_startPos, anchor(), q));
}

}  // namespace Kestrova::ScriptedAnimations
