/*
 * Wires the named parts of the popup to its handlers. On the first frame each part that is found
 * gets a callback component. A click on the close or try-again button plays that button's sound
 * and animation, and the end of the animation removes the popup; try again first starts
 * PrivacyPolicyController::Show. A click on the background removes the popup at once, with no
 * animation.
 */
#include "core/privacy_policy_popup_controller.h"

#include "core/privacy_policy_callbacks.h"
#include "core/privacy_policy_controller.h"
#include "engine/animation/clip_animation.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT_AS(PrivacyPolicyPopupController, "Kestrova.PrivacyPolicyPopupController");

// Looks among the popup's own children first, then for an object of that name elsewhere. A missing
// part leaves both the result and the relay empty, so callers test the relay before they use it.
engine::Handle<engine::Object> PrivacyPolicyPopupController::Part(const char* name,
                                                                 engine::Handle<PrivacyPolicyCallbacks>& relay) {
  engine::Object* found = object().FindChild(name);
  if (!found) found = engine::Object::Find(name);
  relay.reset();
  if (!found) {
    engine::Engine::Current().log().Error(std::string("PrivacyPolicyPopupController - no object named ") + name);
    return {};
  }
  relay = found->AddComponent<PrivacyPolicyCallbacks>()->HandleAs<PrivacyPolicyCallbacks>();
  return found->handle();
}

void PrivacyPolicyPopupController::OnFirstFrame() {
  engine::KeepAcrossLoads(&object());
  // These two relays are needed only for the wiring below. The other two are members because
  // PlayButton reports through them later.
  engine::Handle<PrivacyPolicyCallbacks> background_relay;
  engine::Handle<PrivacyPolicyCallbacks> main_relay;
  background = Part(BACKGROUND_NAME, background_relay);
  main = Part(MAIN_NAME, main_relay);
  btn_close = Part(BTN_CLOSE_NAME, close_relay_);
  btn_try_again = Part(BTN_TRY_AGAIN_NAME, try_again_relay_);
  auto self = HandleAs<PrivacyPolicyPopupController>();
  // The callbacks hold a handle instead of a raw pointer. A part found outside the popup's object
  // can outlive the popup, and its click then does nothing.
  auto on = [self](void (PrivacyPolicyPopupController::*handler)()) {
    return [self, handler] {
      if (auto* popup = self.get()) (popup->*handler)();
    };
  };
  if (background_relay) background_relay->action_callback = on(&PrivacyPolicyPopupController::OnBackgroundClicked);
  if (main_relay) main_relay->action_callback = on(&PrivacyPolicyPopupController::OnMainClicked);
  if (close_relay_) {
    close_relay_->action_callback = on(&PrivacyPolicyPopupController::OnCloseClicked);
    close_relay_->anim_completed_callback = on(&PrivacyPolicyPopupController::OnCloseAnimEnd);
  }
  if (try_again_relay_) {
    try_again_relay_->action_callback = on(&PrivacyPolicyPopupController::OnTryAgainClicked);
    try_again_relay_->anim_completed_callback = on(&PrivacyPolicyPopupController::OnTryAgainAnimEnd);
  }
}

void PrivacyPolicyPopupController::PlayButton(engine::Object* button, PrivacyPolicyCallbacks* relay) {
  if (!button || !relay) return;
  if (auto* sound = button->GetComponent<engine::AudioSource>()) {
    if (sound->clip) sound->Play();
  }
  auto* animation = button->GetComponent<engine::ClipAnimation>();
  // An animation that starts has its end reported later by the relay. With no animation, or one
  // that does not start, the end is reported right here, since the button would otherwise never
  // act.
  if (animation && animation->Play()) return;
  relay->OnAnimationEnd();
}

void PrivacyPolicyPopupController::OnBackgroundClicked() { engine::Remove(&object()); }

void PrivacyPolicyPopupController::OnCloseClicked() { PlayButton(btn_close.get(), close_relay_.get()); }

void PrivacyPolicyPopupController::OnTryAgainClicked() { PlayButton(btn_try_again.get(), try_again_relay_.get()); }

// The relay may report the same end twice. While the first showing is on, the second Show returns
// at once.
void PrivacyPolicyPopupController::OnTryAgainAnimEnd() {
  PrivacyPolicyController::Show();
  engine::Remove(&object());
}

void PrivacyPolicyPopupController::OnCloseAnimEnd() { engine::Remove(&object()); }

}  // namespace Kestrova
