/*
 * Computes circle, swing and orbit motion as offsets or angles from plain numbers; TakeAnchor
 * alone changes an animation, preparing the world anchor that an orbit needs.
 */
#include "animation/scripted_animations/utils/swing_path.h"

#include <cmath>

#include "animation/scripted_animations/scripted_animation.h"
#include "engine/transform.h"

namespace Kestrova::ScriptedAnimations::Utils {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

engine::Vector3 SwingPath::CirclePosition(const engine::Vector2& d, float r) {
  // The angle starts half a turn behind d, where the circle passes through the origin. For d = (1,
  // 0), r = 0.5 gives the far point (2, 0).
  const float a = std::atan2(d.y, d.x) + (2.0f * r - 1.0f) * kPi;
  const float radius = std::sqrt(d.x * d.x + d.y * d.y);
  return engine::Vector3(d.x + radius * std::cos(a), d.y + radius * std::sin(a), 0);
}

float SwingPath::SwingAngle(float amount, float r) {
  // For an amount of 10 the result runs from -18 through 0 at r = 0.5 to 18.
  return amount * 1.8f * (std::sin(r * kPi - kPi / 2.0f) + 1.0f) - amount * 1.8f;
}

void SwingPath::TakeAnchor(ScriptedAnimation& animation, engine::Vector2& startPos) {
  if (startPos.x != 0 || startPos.y != 0) return;
  engine::Transform* t = animation.mainTransform();
  // Nothing is changed without a transform, so a later call can still take the position.
  if (!t) return;
  const engine::Vector3 p = t->position();
  startPos = engine::Vector2(p.x, p.y);
  const engine::Vector2 anchor = animation.anchor();
  animation.SetAnchor(engine::Vector2(anchor.x + startPos.x, anchor.y + startPos.y));
}

engine::Vector3 SwingPath::OrbitPosition(const engine::Vector2& start, const engine::Vector2& anchor, float degrees) {
  const float a0 = std::atan2(start.y - anchor.y, start.x - anchor.x);
  const float dx = start.x - anchor.x, dy = start.y - anchor.y;
  const float radius = std::sqrt(dx * dx + dy * dy);
  // A start of (1, 0) turned 90 degrees about (0, 0) lands on (0, 1), an offset of (-1, 1).
  const float b = degrees * kPi / 180.0f + a0;
  return engine::Vector3(radius * std::cos(b) + anchor.x - start.x, radius * std::sin(b) + anchor.y - start.y, 0);
}

}  // namespace Kestrova::ScriptedAnimations::Utils
