/*
 * Relays clicks and the end of an animation to two optional callbacks set from outside. OnFrame
 * polls the animation found on the first frame and compares it with the state stored one frame
 * earlier.
 */
#include "core/privacy_policy_callbacks.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT_AS(PrivacyPolicyCallbacks, "Kestrova.PrivacyPolicyCallbacks");

void PrivacyPolicyCallbacks::OnFirstFrame() {
  if (auto* found = object().GetComponent<engine::ClipAnimation>()) anim = found->HandleAs<engine::ClipAnimation>();
}

void PrivacyPolicyCallbacks::OnPointerClick(engine::PointerEventData&) {
  if (action_callback) action_callback();
}

void PrivacyPolicyCallbacks::OnAnimationEnd() {
  if (anim_completed_callback) anim_completed_callback();
}

void PrivacyPolicyCallbacks::OnFrame() {
  engine::ClipAnimation* animation = anim.get();
  if (!animation) return;
  const bool playing = animation->isPlaying();
  // Only the change from playing to stopped counts, so a clip that starts and ends between two
  // polls goes unnoticed here.
  if (anim_prev_state && !playing && anim_completed_callback) anim_completed_callback();
  anim_prev_state = playing;
}

}  // namespace Kestrova
