#pragma once

#include "animation/scripted_animations/i_movie_clip_imitator.h"
#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Shows a random frame from 1 to the object's frame count at the end of every cycle.
// Keyword "random_frame".
class Animation_random_frame : public ScriptedAnimation {
  ENGINE_CLASS(Animation_random_frame, ScriptedAnimation)

 public:
  Animation_random_frame() { m_speedModifier = 1; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_random_frame>(); }
  void SetInitValues() override;
  void PlayCurrentFrame(float deltaTime) override;
  int totalFrames() const { return m_totalFrames; }

 private:
  engine::Handle<engine::Component> m_externalAnimation;  // implements IMovieClipImitator
  int m_totalFrames = 0;
};

}  // namespace Kestrova::ScriptedAnimations
