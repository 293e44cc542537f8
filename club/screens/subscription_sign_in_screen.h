#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "club/screens/club_scene_screen.h"

namespace engine {
class Toggle;
}

namespace Kestrova::Subscription::UI {
class SignInButtonView;
}

namespace Kestrova::Subscription::SubscriptionManager {

// The sign-in screen: once the privacy toggle is on, a provider button starts the platform's
// sign-in, shown busy until it reports; a failure warns and lets the user try again, a success
// closes the screen with true. The opener hears once.
class SubscriptionSignInScreen : public UI::ClubSceneScreen {
  ENGINE_CLASS(SubscriptionSignInScreen, UI::ClubSceneScreen)

 public:
  using Completion = std::function<void(bool signedIn)>;
  static constexpr const char* kWarningKey = "could_not_sign_in_warning_v2";

  static Completion signInComplete;

  engine::Handle<engine::Toggle> privacyAndTermsToggle;
  std::vector<engine::Handle<UI::SignInButtonView>> signInButtons;
  bool signInInProgress = false;

  static void Describe(engine::ComponentBuilder<SubscriptionSignInScreen>& d);

  // Refused while the sign-in scene is loaded.
  static void Open(Completion onSignInComplete);

  void SignIn();
  void OnPrivacyAndTermsToggleValueChanged(bool value);
  void Close();

 protected:
  std::string SceneName() const override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  bool ToggleOn() const;
  void SetToggleInteractable(bool interactable);
  void UpdateSignInButtonViews();
  void SignedIn();
  void SignInFailed();
  static void Complete(bool signedIn);

  int succeededListener_ = 0;
  int failedListener_ = 0;
};

}  // namespace Kestrova::Subscription::SubscriptionManager
