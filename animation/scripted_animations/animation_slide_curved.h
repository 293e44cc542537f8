#pragma once

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/utils/matrix3x3.h"

namespace Kestrova::ScriptedAnimations {

// Slides along the direction on one arc of height (50 - amount) / 6, left of the direction below 50.
// Keyword "slide_curved".
class Animation_slide_curved : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slide_curved, ScriptedAnimation)

 public:
  Animation_slide_curved() { m_speedModifier = 6; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slide_curved>(); }
  void PlayCurrentFrame(float deltaTime) override;

 private:
  Utils::Matrix3x3 matrix;
};

}  // namespace Kestrova::ScriptedAnimations
