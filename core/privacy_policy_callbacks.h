#pragma once

#include <functional>

#include "engine/animation/clip_animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"

namespace Kestrova {

// The click and animation-end relay on one part of the privacy policy popup. The end of the
// object's animation is reported by an animation event (OnAnimationEnd) and by watching the
// animation stop; both may report the same end.
class PrivacyPolicyCallbacks : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(PrivacyPolicyCallbacks, engine::Component)

 public:
  std::function<void()> action_callback;
  std::function<void()> anim_completed_callback;
  engine::Handle<engine::ClipAnimation> anim;
  bool anim_prev_state = false;

  static void Describe(engine::ComponentBuilder<PrivacyPolicyCallbacks>& d) {
    d.Method("OnAnimationEnd", &PrivacyPolicyCallbacks::OnAnimationEnd);
  }

  void OnPointerClick(engine::PointerEventData& event) override;
  void OnAnimationEnd();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Kestrova
