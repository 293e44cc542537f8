/*
 * The first frame finds the source that plays the idle clip and mutes it; a press then swaps the
 * skeleton's animation and sets that source's volume to match.
 */
#include "animation/change_spine_animation_on_click.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "framework/play_obj.h"

ENGINE_REGISTER_COMPONENT(ChangeSpineAnimationOnClick);

void ChangeSpineAnimationOnClick::OnFirstFrame() {
  const auto* item = object().GetComponent<Vantor::PlayObj>();
  clipToSearchFor = item && item->idleSound ? item->idleSound->audioClip : nullptr;
  // Without an idle clip there is nothing to look for: a source without a clip is not the idle sound.
  if (!clipToSearchFor) return;
  // The first source with this clip is taken. It is muted by volume, so a press only has to raise
  // the volume again.
  for (auto* source : engine::Engine::Current().FindComponentsOfType<engine::AudioSource>()) {
    if (source->clip != clipToSearchFor) continue;
    sourceToControl = source->HandleAs<engine::AudioSource>();
    source->volume = 0;
    return;
  }
}

void ChangeSpineAnimationOnClick::OnPointerDown(engine::PointerEventData&) {
  engine::SkeletonAnimation* skeleton = spineAnimator.get();
  if (!skeleton) return;
  // Any name but the first counts as the second and leads back to the first.
  const bool showsFirst = skeleton->AnimationName() == firstAnimationName;
  skeleton->SetAnimationName(showsFirst ? secondAnimationName : firstAnimationName);
  if (auto* source = sourceToControl.get()) source->volume = showsFirst ? 1.0f : 0.0f;
}
