#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Breathes: a scale offset of scale x amount x 0.2 and a position offset of direction, both along the progress.
// Keyword "_pulsate".
class Animation__pulsate : public ScriptedAnimation {
  ENGINE_CLASS(Animation__pulsate, ScriptedAnimation)

 public:
  Animation__pulsate() { m_speedModifier = 0.133333f; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation__pulsate>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
