/*
 * Moves evenly along the direction while a sine supplies the height passed to WeavePath.
 */
#include "animation/scripted_animations/animation_slide_wavy.h"

#include <cmath>

#include "animation/scripted_animations/utils/weave_path.h"

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_slide_wavy, "Kestrova.ScriptedAnimations.Animation_slide_wavy");

void Animation_slide_wavy::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  const engine::Vector2 d = direction();
  // Amount 10 gives 2 x pi over the slide, one whole wave; multiples of 5 end back at height 0.
  const float h = std::sin(amount() * r * kPi / 5.0f);
  f.SetPosition(Utils::WeavePath::Position(matrix, d, d.x * r, d.y * r, h));
}

}  // namespace Kestrova::ScriptedAnimations
