#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Moves along the direction and back on a sine of |amount / 10| + 1 half-waves.
// Keyword "wave".
class Animation_wave : public ScriptedAnimation {
  ENGINE_CLASS(Animation_wave, ScriptedAnimation)

 public:
  Animation_wave() { m_speedModifier = 6; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_wave>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
