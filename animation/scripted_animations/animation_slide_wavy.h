#pragma once

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/utils/matrix3x3.h"

namespace Kestrova::ScriptedAnimations {

// Slides along the direction on a wave of unit height, amount / 10 waves per slide.
// Keyword "slide_wavy".
class Animation_slide_wavy : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slide_wavy, ScriptedAnimation)

 public:
  Animation_slide_wavy() { m_speedModifier = 10; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slide_wavy>(); }
  void PlayCurrentFrame(float deltaTime) override;

 private:
  Utils::Matrix3x3 matrix;
};

}  // namespace Kestrova::ScriptedAnimations
