#pragma once

#include <memory>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/pointer/pointer_down_handler.h"

// Toggles a skeleton between two looping animations on every press, and with it the object's idle
// sound: the second animation sounds it, the first one mutes it.
class ChangeSpineAnimationOnClick : public engine::Component, public engine::PointerDownHandler {
  ENGINE_CLASS(ChangeSpineAnimationOnClick, engine::Component)

 public:
  engine::Handle<engine::SkeletonAnimation> spineAnimator;
  std::string firstAnimationName;
  std::string secondAnimationName;

  // Run time: the clip of the play object's idle sound and the scene's source that plays it.
  std::shared_ptr<engine::AudioClip> clipToSearchFor;
  engine::Handle<engine::AudioSource> sourceToControl;

  static void Describe(engine::ComponentBuilder<ChangeSpineAnimationOnClick>& d) {
    d.Field("spineAnimator", &ChangeSpineAnimationOnClick::spineAnimator)
        .Field("firstAnimationName", &ChangeSpineAnimationOnClick::firstAnimationName)
        .Field("secondAnimationName", &ChangeSpineAnimationOnClick::secondAnimationName);
  }

  void OnPointerDown(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
};
