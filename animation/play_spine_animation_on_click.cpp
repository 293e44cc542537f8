/*
 * Listens to the skeleton state's Complete event from the first frame until removal, and switches
 * to the finishing animation on each completion.
 */
#include "animation/play_spine_animation_on_click.h"

#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(PlaySpineAnimationOnClick);

void PlaySpineAnimationOnClick::OnFirstFrame() {
  engine::SkeletonAnimation* skeleton = spineAnimator.get();
  if (!skeleton || !skeleton->state()) return;
  subscribed_ = skeleton->state();
  auto self = HandleAs<PlaySpineAnimationOnClick>();
  // Captures a handle instead of `this`, so a completion that arrives after the component is gone
  // does nothing.
  completeId_ = subscribed_->Complete.Add([self](engine::SkeletonTrackEntry&) {
    if (auto* me = self.get()) me->ChangeAnimationToFinish();
  });
}

void PlaySpineAnimationOnClick::OnRemoved() {
  engine::SkeletonAnimation* skeleton = spineAnimator.get();
  // The stored pointer may be stale after the skeleton rebuilds its state, so it is compared first
  // and dereferenced only when still current.
  if (skeleton && subscribed_ && skeleton->state() == subscribed_) subscribed_->Complete.Remove(completeId_);
  subscribed_ = nullptr;
}

void PlaySpineAnimationOnClick::OnPointerClick(engine::PointerEventData&) {
  if (auto* skeleton = spineAnimator.get()) skeleton->SetAnimationName(clickAnimationName);
}

void PlaySpineAnimationOnClick::ChangeAnimationToFinish() {
  if (auto* skeleton = spineAnimator.get()) skeleton->SetAnimationName(onFinishAnimationName);
}
