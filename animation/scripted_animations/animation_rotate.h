#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Turns once by amount / 100 x 360 degrees (clockwise unless inverted) while it travels once round a
// circle of radius |direction| centred at the direction, starting and ending at its own place.
// Keyword "rotate".
class Animation_rotate : public ScriptedAnimation {
  ENGINE_CLASS(Animation_rotate, ScriptedAnimation)

 public:
  Animation_rotate() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_rotate>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
