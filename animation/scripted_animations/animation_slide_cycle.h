#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Slides by the direction, easing in, or easing out when its invert flag (flipped at every start) is set.
// Keyword "slideCycle".
class Animation_slideCycle : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slideCycle, ScriptedAnimation)

 public:
  Animation_slideCycle() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slideCycle>(); }
  void SetInitValues() override { SetInverted(true); }
  void SetStartValues() override;
  void PlayCurrentFrame(float deltaTime) override;

 private:
  float m_lastCompleted = 1;
};

}  // namespace Kestrova::ScriptedAnimations
