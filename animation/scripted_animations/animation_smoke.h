#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Rises and grows along the progress while it appears and fades on sin(progress^2 x pi) x amount / 100.
// Keyword "smoke".
class Animation_smoke : public ScriptedAnimation {
  ENGINE_CLASS(Animation_smoke, ScriptedAnimation)

 public:
  Animation_smoke() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_smoke>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
