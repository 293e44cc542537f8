#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Flies from point to random point of an area around the direction (the size of the object's bounds
// times scale and local scale), turning by up to 3.6 x amount degrees; shorter flights take longer.
// Keyword "random_fly".
class Animation_random_fly : public ScriptedAnimation {
  ENGINE_CLASS(Animation_random_fly, ScriptedAnimation)

 public:
  Animation_random_fly() { m_speedModifier = 1; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_random_fly>(); }
  void SetStartValues() override;
  void SetCycleValues() override;
  void PlayCurrentFrame(float deltaTime) override;

  const engine::Vector2& bounds() const { return m_bounds; }
  float maxDistance() const { return m_maxDistance; }

 private:
  void ComputeBounds();

  engine::Vector2 m_lastDirection{0, 0};
  engine::Vector2 m_newDirection{0, 0};
  engine::Vector2 m_bounds{0, 0};
  float m_newAngle = 0;
  float m_oldAngle = 0;  // an unrotated object starts at 0
  float m_deltaAngle = 0;
  float m_speedRatio = 1;
  float m_maxDistance = 0;
};

}  // namespace Kestrova::ScriptedAnimations
