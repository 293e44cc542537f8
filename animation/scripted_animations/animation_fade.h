#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Fades out from amount / 100 to 0, or, inverted, in from 0 to amount / 100.
// Keyword "fade".
class Animation_fade : public ScriptedAnimation {
  ENGINE_CLASS(Animation_fade, ScriptedAnimation)

 public:
  Animation_fade() { m_speedModifier = 1; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_fade>(); }
  void SetInitValues() override { SetStartValues(); }
  void SetStartValues() override;
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
