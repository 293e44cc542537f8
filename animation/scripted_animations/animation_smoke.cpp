/*
 * Derives scale, position and alpha from one progress value, so growth, rise and fade stay in
 * step.
 */
#include "animation/scripted_animations/animation_smoke.h"

#include <cmath>

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_smoke, "Kestrova.ScriptedAnimations.Animation_smoke");

void Animation_smoke::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  f.SetScale(engine::Vector3(scale().x * r, scale().y * r, 0));
  f.SetPosition(engine::Vector3(direction().x * r, direction().y * r, 0));
  // Squaring delays the peak to progress 0.71, where amount 100 gives alpha 1.
  f.SetAlpha(r == 0 ? 0.0f : std::sin(r * r * kPi) * amount() / 100.0f);
}

}  // namespace Kestrova::ScriptedAnimations
