#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Swings from -1.8 x amount to +1.8 x amount degrees along a cosine, moving round the circle of
// `rotate`.
// Keyword "swing".
class Animation_swing : public ScriptedAnimation {
  ENGINE_CLASS(Animation_swing, ScriptedAnimation)

 public:
  Animation_swing() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_swing>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
