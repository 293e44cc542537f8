#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// A decaying bounce: scale and direction times a damped cosine of amount / 10 half-waves.
// Keyword "bounce".
class Animation_bounce : public ScriptedAnimation {
  ENGINE_CLASS(Animation_bounce, ScriptedAnimation)

 public:
  Animation_bounce() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_bounce>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
