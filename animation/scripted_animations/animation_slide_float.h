#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Slides in by the direction over the first half, overshooting by direction / (speed x 4), and settles
// with a decaying wobble over the second half.
// Keyword "slide_float".
class Animation_slide_float : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slide_float, ScriptedAnimation)

 public:
  Animation_slide_float() { m_speedModifier = 6; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slide_float>(); }
  void SetStartValues() override;
  void PlayCurrentFrame(float deltaTime) override;

 private:
  engine::Vector2 m_bouncePosition{0, 0};
};

}  // namespace Kestrova::ScriptedAnimations
