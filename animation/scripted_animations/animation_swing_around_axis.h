#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Not finished: logs an error every frame. With a direction it swings as `swing`; without one it swings
// round the anchor as `swing_around` does.
// Keyword "swing_around_axis".
class Animation_swing_around_axis : public ScriptedAnimation {
  ENGINE_CLASS(Animation_swing_around_axis, ScriptedAnimation)

 public:
  Animation_swing_around_axis() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_swing_around_axis>(); }
  void PlayCurrentFrame(float deltaTime) override;

 private:
  engine::Vector2 m_startPos{0, 0};
};

}  // namespace Kestrova::ScriptedAnimations
