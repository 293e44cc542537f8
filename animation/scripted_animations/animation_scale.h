#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Grows by scale and moves by direction along progress ^ ((amount + 25) / 25); shrunk to nothing it is hidden.
// Keyword "scale".
class Animation_scale : public ScriptedAnimation {
  ENGINE_CLASS(Animation_scale, ScriptedAnimation)

 public:
  Animation_scale() { m_speedModifier = 0.4f; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_scale>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
