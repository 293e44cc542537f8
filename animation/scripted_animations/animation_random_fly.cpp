#include "animation/scripted_animations/animation_random_fly.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/random_source.h"
#include "engine/transform.h"

namespace Kestrova::ScriptedAnimations {

namespace {
constexpr float kPi = 3.1415927f;
// The slowest a flight goes, as a share of the settings' speed. A flight as long as the area's
// diagonal, or longer (the area shrank since the last cycle, say under a scaling slot), would
// otherwise get a speed of zero or below and never end its cycle.
constexpr float kMinSpeedRatio = 0.05f;
}  // namespace

SCRIPTED_ANIMATION_REGISTER(Animation_random_fly, "Kestrova.ScriptedAnimations.Animation_random_fly");

void Animation_random_fly::ComputeBounds() {
  engine::Vector3 z(0, 0, 0);
  if (engine::Renderer* renderer = mainRenderer()) z = renderer->bounds().size();
  engine::Vector3 L(1, 1, 1);
  if (engine::Transform* t = mainTransform()) L = t->localScale();
  const engine::Vector2 s = scale();
  m_bounds = engine::Vector2(std::fabs(z.x * s.x * 0.5f * L.x - z.x * 0.5f), std::fabs(z.y * s.y * 0.5f * L.y - z.y * 0.5f));
  m_maxDistance = engine::Vector2(m_bounds.x * 2.0f, m_bounds.y * 2.0f).Magnitude();
}

void Animation_random_fly::SetStartValues() {
  m_lastDirection = engine::Vector2(0, 0);
  ComputeBounds();
  m_newAngle = 0;
  m_speedRatio = 1;
  m_newDirection = direction();
  if (direction().x + direction().y == 0) SetCycleValues();
}

void Animation_random_fly::SetCycleValues() {
  engine::RandomSource& random = engine::Engine::Current().random();
  m_lastDirection = m_newDirection;
  m_oldAngle = frame().rotation();
  m_newAngle = random.Range(-3.6f * amount(), 3.6f * amount());
  m_deltaAngle = m_newAngle - m_oldAngle;
  ComputeBounds();
  const float angle = m_newAngle * kPi / 180.0f;
  const engine::Vector2 d = direction();
  const float reachX = random.Range(m_bounds.x / 5.0f, m_bounds.x);
  const float reachY = random.Range(m_bounds.y / 5.0f, m_bounds.y);
  m_newDirection = engine::Vector2(d.x + std::cos(angle) * reachX, d.y + std::sin(angle) * reachY);
  // An area of no size gives flights of no length: they keep the full speed.
  m_speedRatio = m_maxDistance > 0 ? 1.0f - engine::Vector2::Distance(m_lastDirection, m_newDirection) / m_maxDistance : 1.0f;
  m_speedRatio = std::max(m_speedRatio, kMinSpeedRatio);
  frame().speed = speed() * m_speedRatio;
}

void Animation_random_fly::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  const float r = f.real();
  f.SetPosition(engine::Vector3(m_lastDirection.x + (m_newDirection.x - m_lastDirection.x) * r,
                                m_lastDirection.y + (m_newDirection.y - m_lastDirection.y) * r, 0));
  f.SetRotation(m_oldAngle + m_deltaAngle * r);
}

}  // namespace Kestrova::ScriptedAnimations
