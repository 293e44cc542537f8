#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Kestrova {

class PrivacyPolicyCallbacks;

// The popup offered when the privacy policy could not be shown: a background that closes it, a
// panel that swallows clicks, a close button and a try-again button. The buttons play their
// object's animation and sound, and act when the animation ends (at once without an animation).
// Survives scene loads.
class PrivacyPolicyPopupController : public engine::Component {
  ENGINE_CLASS(PrivacyPolicyPopupController, engine::Component)

 public:
  static constexpr const char* BACKGROUND_NAME = "PrivacyPolicyPopupBackground";
  static constexpr const char* MAIN_NAME = "PrivacyPolicyPopupMain";
  static constexpr const char* BTN_CLOSE_NAME = "PrivacyPolicyPopupBtnClose";
  static constexpr const char* BTN_TRY_AGAIN_NAME = "PrivacyPolicyPopupBtnTryAgain";

  engine::Handle<engine::Object> background;
  engine::Handle<engine::Object> main;
  engine::Handle<engine::Object> btn_close;
  engine::Handle<engine::Object> btn_try_again;
  engine::Handle<engine::AudioSource> audio_source;
  std::shared_ptr<engine::AudioClip> intro_sound;

  static void Describe(engine::ComponentBuilder<PrivacyPolicyPopupController>& d) {
    d.Field("audio_source", &PrivacyPolicyPopupController::audio_source)
        .Field("intro_sound", &PrivacyPolicyPopupController::intro_sound);
  }

  void OnBackgroundClicked();
  void OnMainClicked() {}
  void OnCloseClicked();
  void OnTryAgainClicked();
  void OnTryAgainAnimEnd();
  void OnCloseAnimEnd();

 protected:
  void OnFirstFrame() override;

 private:
  // Finds the named object below the popup (or anywhere) and gives it a relay.
  engine::Handle<engine::Object> Part(const char* name, engine::Handle<PrivacyPolicyCallbacks>& relay);
  // Plays the button's animation and sound; without an animation the end comes at once.
  static void PlayButton(engine::Object* button, PrivacyPolicyCallbacks* relay);

  engine::Handle<PrivacyPolicyCallbacks> close_relay_;
  engine::Handle<PrivacyPolicyCallbacks> try_again_relay_;
};

}  // namespace Kestrova
