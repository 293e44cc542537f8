#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Eyes that follow the pointer: the offset approaches the pointer's direction from the object's place,
// clamped to amount x 2.4 / 10000 world units on each axis, by speed / 100 of the way every frame.
// Keyword "interact_eyes".
class Animation_interact_eyes : public ScriptedAnimation {
  ENGINE_CLASS(Animation_interact_eyes, ScriptedAnimation)

 public:
  Animation_interact_eyes() { m_speedModifier = 0.5f; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_interact_eyes>(); }
  void SetInitValues() override;
  void PlayCurrentFrame(float deltaTime) override;

 private:
  engine::Vector3 m_startPosition{0, 0, 0};
  engine::Vector3 m_mousePosition{0, 0, 0};
  engine::Vector3 m_targetPosition{0, 0, 0};
  float m_amountDivided = 0;
};

}  // namespace Kestrova::ScriptedAnimations
