/*
 * Maps the first half of the progress to a straight slide and the second to a wobble about the
 * resting point. SetStartValues must run first, as both halves add the overshoot it computes from
 * the speed.
 */
#include "animation/scripted_animations/animation_slide_float.h"

#include <cmath>

#include "animation/scripted_animations/utils/math_helper.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_slide_float, "Kestrova.ScriptedAnimations.Animation_slide_float");

void Animation_slide_float::SetStartValues() {
  const float s = speed() * 4.0f;
  // Without a speed there is no overshoot (and no division by zero).
  m_bouncePosition = s != 0 ? engine::Vector2(direction().x / s, direction().y / s) : engine::Vector2(0, 0);
}

void Animation_slide_float::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  const float c = f.completed();
  const engine::Vector2 d = direction();
  // Without this case the slide would start already displaced by m_bouncePosition.
  if (r == 0) {
    f.SetPosition(engine::Vector3(0, 0, 0));
  } else if (c <= 0.5f) {
    const float t = (inverted() ? r - 0.5f : r) * 2.0f;
    f.SetPosition(engine::Vector3(m_bouncePosition.x + d.x * t, m_bouncePosition.y + d.y * t, 0));
  } else {
    // Whole steps of 10 plus a half: amount 50 gives floor(4.95) + 0.5 = 4.5.
    const float w = std::floor((amount() - 0.5f) / 10.0f) + 0.5f;
    const float v = Utils::MathHelper::CosDecreasing((c - 0.5f) * 2.0f, w, 1, 0, 0);
    const engine::Vector2 base = inverted() ? engine::Vector2(0, 0) : d;
    f.SetPosition(engine::Vector3(base.x + v * m_bouncePosition.x, base.y + v * m_bouncePosition.y, 0));
  }
}

}  // namespace Kestrova::ScriptedAnimations
