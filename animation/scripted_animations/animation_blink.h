#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Shown for the first half of the cycle, hidden for the second.
// Keyword "blink".
class Animation_blink : public ScriptedAnimation {
  ENGINE_CLASS(Animation_blink, ScriptedAnimation)

 public:
  Animation_blink() { m_speedModifier = 0.5f; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_blink>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
