/*
 * Weaves along the direction while stretching the second half of the progress over the whole
 * slide. The speed is copied every frame, so a change of the settings during play reaches the
 * frame.
 */
#include "animation/scripted_animations/animation_slide_scene.h"

#include <cmath>

#include "animation/scripted_animations/utils/weave_path.h"

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_slide_scene, "Kestrova.ScriptedAnimations.Animation_slide_scene");

void Animation_slide_scene::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  f.speed = speed();
  // A start at 0 is lifted to 0.5 at once.
  if (f.completed() < 0.5f) f.SetCompleted(0.5f);
  const float u = (f.real() - 0.5f) * 2.0f;
  const engine::Vector2 d = direction();
  const float h = std::sin(u * kPi * amount() / 10.0f);
  f.SetPosition(Utils::WeavePath::Position(matrix, d, d.x * u, d.y * u, h));
}

}  // namespace Kestrova::ScriptedAnimations
