#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Crouches along the direction (squashed, its far side kept in place), springs back and leaps by the
// direction. A zero direction or an object without a size stays where it is.
// Keyword "jump".
class Animation_jump : public ScriptedAnimation {
  ENGINE_CLASS(Animation_jump, ScriptedAnimation)

 public:
  Animation_jump() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_jump>(); }
  void PlayCurrentFrame(float deltaTime) override;
};

}  // namespace Kestrova::ScriptedAnimations
