#pragma once

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/utils/matrix3x3.h"

namespace Kestrova::ScriptedAnimations {

// A wavy slide over the second half of the progress only (from 0.5 to 1), so a cycle takes half the time.
// Keyword "slide_scene".
class Animation_slide_scene : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slide_scene, ScriptedAnimation)

 public:
  Animation_slide_scene() { m_speedModifier = 6; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slide_scene>(); }
  void PlayCurrentFrame(float deltaTime) override;

 private:
  Utils::Matrix3x3 matrix;
};

}  // namespace Kestrova::ScriptedAnimations
