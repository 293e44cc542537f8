#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/animation_clip.h"
#include "engine/component.h"

namespace engine {

// The simple animation: clips by name, one playing at a time, in scaled frame time. Plays `clip`
// when enabled if `playAutomatically`; sends each event's method to its object as the clip passes
// its time; a clip that does not repeat stops at its end.
class ClipAnimation : public Component, public Animated {
  ENGINE_BUILTIN_CLASS(ClipAnimation, Component)

 public:
  std::shared_ptr<AnimationClip> clip;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;
  float speed = 1;

  static void Describe(ComponentBuilder<ClipAnimation>& d) {
    d.Field("clip", &ClipAnimation::clip)
        .Field("clips", &ClipAnimation::clips)
        .Field("playAutomatically", &ClipAnimation::playAutomatically)
        .Field("speed", &ClipAnimation::speed)
        .Method("Play", &ClipAnimation::PlayClip)
        .Method("Stop", &ClipAnimation::Stop);
  }

  // Plays the default clip, or a clip by name (the default clip or one of `clips`); false when none.
  bool Play();
  bool Play(const std::string& clipName);
  void PlayClip(std::string clipName) { Play(clipName); }
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& clipName) const { return playing_ && playing_->name == clipName; }
  void AddClip(const std::shared_ptr<AnimationClip>& added, const std::string& clipName);
  std::shared_ptr<AnimationClip> GetClip(const std::string& clipName) const;
  // Time in the playing clip.
  float time() const { return static_cast<float>(time_); }

  void AdvanceAnimation(float deltaTime, long long frame) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<AnimationClip> playing_;
  double time_ = 0;
  bool fresh_ = false;
  long long startFrame_ = -1;
  unsigned long long plays_ = 0;
};

}  // namespace engine
