/*
 * Sets the rotation from the progress, then lets the direction choose the position: the circle
 * when either axis is nonzero, otherwise an orbit of the anchor by that same angle.
 */
#include "animation/scripted_animations/animation_swing_around_axis.h"

#include "animation/scripted_animations/utils/swing_path.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_swing_around_axis, "Kestrova.ScriptedAnimations.Animation_swing_around_axis");

void Animation_swing_around_axis::PlayCurrentFrame(float) {
  engine::Engine::Current().log().Error("Animation is not implemented!");
  AnimationFrame& f = frame();
  const float r = f.real();
  const engine::Vector2 d = direction();
  const float q = Utils::SwingPath::SwingAngle(amount(), r);
  f.SetRotation(q);
  if (d.x != 0 || d.y != 0) {
    f.SetPosition(Utils::SwingPath::CirclePosition(d, r));
    return;
  }
  // m_startPos begins as (0, 0) and is filled here, so the orbit has to be computed afterwards.
  Utils::SwingPath::TakeAnchor(*this, m_startPos);
  f.SetPosition(Utils::SwingPath::OrbitPosition(m_startPos, anchor(), q));
}

}  // namespace Kestrova::ScriptedAnimations
