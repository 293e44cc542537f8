#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// With a direction, as `swing`. Without one the object swings round the anchor: at its first frame the
// anchor is taken as relative to the object and becomes a world point (written into the settings).
// Keyword "swing_around".
class Animation_swing_around : public ScriptedAnimation {
  ENGINE_CLASS(Animation_swing_around, ScriptedAnimation)

 public:
  Animation_swing_around() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_swing_around>(); }
  void PlayCurrentFrame(float deltaTime) override;

 private:
  engine::Vector2 m_startPos{0, 0};
};

}  // namespace Kestrova::ScriptedAnimations
