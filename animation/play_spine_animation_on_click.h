#pragma once

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/pointer/pointer_click_handler.h"

// Plays a skeleton's click animation when the object is clicked, and its finishing animation whenever
// an animation of the skeleton completes (a looping one at the end of every loop).
class PlaySpineAnimationOnClick : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(PlaySpineAnimationOnClick, engine::Component)

 public:
  engine::Handle<engine::SkeletonAnimation> spineAnimator;
  std::string clickAnimationName;
  std::string onFinishAnimationName;

  static void Describe(engine::ComponentBuilder<PlaySpineAnimationOnClick>& d) {
    d.Field("spineAnimator", &PlaySpineAnimationOnClick::spineAnimator)
        .Field("clickAnimationName", &PlaySpineAnimationOnClick::clickAnimationName)
        .Field("onFinishAnimationName", &PlaySpineAnimationOnClick::onFinishAnimationName)
        .Method("ChangeAnimationToFinish", &PlaySpineAnimationOnClick::ChangeAnimationToFinish);
  }

  void OnPointerClick(engine::PointerEventData& event) override;
  void ChangeAnimationToFinish();

 protected:
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  // The state subscribed to (the skeleton builds a new one when it is initialised again).
  engine::SkeletonAnimationState* subscribed_ = nullptr;
  int completeId_ = 0;
};
