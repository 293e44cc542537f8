#pragma once

#include "animation/scripted_animations/i_movie_clip_imitator.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "engine/animation/skeleton_animation.h"

namespace Kestrova::ScriptedAnimations {

// Shows the object's next skeleton animation (looping), or, without a skeleton, its next frame, once per
// start; inverted it steps backwards, wrapping at both ends. It stays playing until stopped, but its
// step is done when its start returns, so waits for the end of animations do not wait for it.
// Keyword "change_frame".
class Animation_change_frame : public ScriptedAnimation {
  ENGINE_CLASS(Animation_change_frame, ScriptedAnimation)

 public:
  Animation_change_frame() { m_speedModifier = 1; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_change_frame>(); }
  void Init(engine::Handle<engine::Object> mainTransform, engine::Handle<engine::Renderer> mainRenderer) override;
  void SetInitValues() override;
  void Animate(float deltaTime, bool force) override;
  void PlayCurrentFrame(float deltaTime) override;
  bool countsAsPlaying() const override { return false; }

  int currentFrame = 1;
  int totalFrames() const { return m_totalFrames; }

 private:
  int Next(int from) const;

  engine::Handle<engine::Component> m_externalAnimation;  // implements IMovieClipImitator
  int m_totalFrames = 0;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  bool m_arming = false;
};

}  // namespace Kestrova::ScriptedAnimations
