/*
 * Plays a leap in three phases of the progress: squash up to 0.4, release up to 0.6, then the
 * flight. Squash and shift are shares of the object's size, while the flight covers the direction
 * itself.
 */
#include "animation/scripted_animations/animation_jump.h"

#include <cmath>

#include "engine/transform.h"

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_jump, "Kestrova.ScriptedAnimations.Animation_jump");

void Animation_jump::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const engine::Vector2 d = direction();
  const float sum = std::fabs(d.x) + std::fabs(d.y);
  // The object's unscaled size.
  float w = 0, h = 0;
  engine::Renderer* renderer = mainRenderer();
  engine::Transform* t = mainTransform();
  if (renderer && t) {
    const engine::Vector3 size = renderer->bounds().size();
    const engine::Vector3 world = t->lossyScale();
    if (world.x != 0) w = size.x / world.x;
    if (world.y != 0) h = size.y / world.y;
  }
  // Leaving here also keeps the normalisation below from dividing by a zero sum.
  if (sum == 0 || (w == 0 && h == 0)) {
    f.SetScale(engine::Vector3(0, 0, 0));
    f.SetPosition(engine::Vector3(0, 0, 0));
    return;
  }
  const float nx = d.x / sum, ny = d.y / sum;
  const float r = f.real();
  const double rd = r;
  const float k = amount() / 100.0f;
  if (rd <= 0.4) {
    // Direction (0, 1), height 2 and amount 50 at r 0.4 give scale -0.2 and shift -0.2: the height
    // becomes 1.6 and the lower edge of a centred object stays at -1.
    f.SetScale(engine::Vector3(-std::fabs(nx) * r * k, -std::fabs(ny) * r * k, 0));
    f.SetPosition(engine::Vector3(-nx * w * r * 0.5f * k, -ny * h * r * 0.5f * k, 0));
  } else if (rd <= 0.6) {
    // Runs from -0.4 to 0 while the shift factor falls from 0.2 to 0, so both join the squash
    // phase without a jump.
    const float u = 2.0f * (r - 0.4f) - 0.4f;
    const float back = 0.2f - (r - 0.4f);
    f.SetScale(engine::Vector3(std::fabs(nx) * u * k, std::fabs(ny) * u * k, 0));
    f.SetPosition(engine::Vector3(-nx * w * back * k, -ny * h * back * k, 0));
  } else {
    const float q = std::sin((r - 0.6f) / 0.4f * kPi / 2.0f);
    f.SetPosition(engine::Vector3(d.x * q, d.y * q, 0));
  }
}

}  // namespace Kestrova::ScriptedAnimations
