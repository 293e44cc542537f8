/*
 * One sign-in attempt at a time runs between the toggle, the provider buttons and the
 * authentication events. SignIn locks the controls and puts up the loading popup; the outcome
 * comes back through the two listeners added in OnCreate and ends in SignedIn or SignInFailed. The
 * opener's callback waits in a static that Complete empties before calling, so the first result
 * reported is the only one heard.
 */
#include "club/screens/subscription_sign_in_screen.h"

#include "club/account/authentication.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/loading_popup.h"
#include "club/screens/sign_in_button_view.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/warning_header_popup.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/ui/toggle.h"

namespace Kestrova::Subscription::SubscriptionManager {

ENGINE_REGISTER_COMPONENT(SubscriptionSignInScreen);

using Account::Authentication;
using Config::SubscriptionFirebaseAnalytics;
using Config::SubscriptionLocalizationManager;

SubscriptionSignInScreen::Completion SubscriptionSignInScreen::signInComplete;
ENGINE_ON_STARTUP_RESET([] { SubscriptionSignInScreen::signInComplete = nullptr; });

void SubscriptionSignInScreen::Describe(engine::ComponentBuilder<SubscriptionSignInScreen>& d) {
  d.Field("privacyAndTermsToggle", &SubscriptionSignInScreen::privacyAndTermsToggle)
      .Field("signInButtons", &SubscriptionSignInScreen::signInButtons)
      .Method("SignIn", &SubscriptionSignInScreen::SignIn)
      .Method("OnPrivacyAndTermsToggleValueChanged", &SubscriptionSignInScreen::OnPrivacyAndTermsToggleValueChanged)
      .Method("Close", &SubscriptionSignInScreen::Close);
}

void SubscriptionSignInScreen::Open(Completion onSignInComplete) {
  // Returning before the assignment keeps the callback of the screen that is already open.
  if (SubscriptionManager::SignInSceneOpened()) return;
  signInComplete = std::move(onSignInComplete);
  LoadOver(SubscriptionManager::SIGN_IN_SCREEN_SCENE());
}

std::string SubscriptionSignInScreen::SceneName() const { return SubscriptionManager::SIGN_IN_SCREEN_SCENE(); }

void SubscriptionSignInScreen::OnCreate() {
  ClubSceneScreen::OnCreate();
  // The events are static and can outlive this screen, so the listeners hold a handle and look the
  // screen up on each call.
  auto self = HandleAs<SubscriptionSignInScreen>();
  succeededListener_ = Authentication::UserSignedInSuccessfully.Add([self](const std::string&, const auto&) {
    if (SubscriptionSignInScreen* screen = self.get()) screen->SignedIn();
  });
  failedListener_ = Authentication::UserSignedInFailed.Add([self](const std::string&) {
    if (SubscriptionSignInScreen* screen = self.get()) screen->SignInFailed();
  });
}

void SubscriptionSignInScreen::OnRemoved() {
  Authentication::UserSignedInSuccessfully.Remove(succeededListener_);
  Authentication::UserSignedInFailed.Remove(failedListener_);
  // A callback still waiting at removal is dropped uncalled; after Close there is none left.
  signInComplete = nullptr;
}

void SubscriptionSignInScreen::OnFirstFrame() {
  // The buttons must match the toggle's starting state, as no change event has come yet to set
  // them.
  UpdateSignInButtonViews();
  ClubSceneScreen::OnFirstFrame();
}

bool SubscriptionSignInScreen::ToggleOn() const {
  const engine::Toggle* toggle = privacyAndTermsToggle.get();
  return toggle && toggle->isOn();
}

void SubscriptionSignInScreen::SetToggleInteractable(bool interactable) {
  if (engine::Toggle* toggle = privacyAndTermsToggle.get()) toggle->interactable = interactable;
}

void SubscriptionSignInScreen::UpdateSignInButtonViews() {
  // Both conditions count: with the toggle on but a sign-in running, the buttons stay unclickable.
  const bool clickable = !signInInProgress && ToggleOn();
  for (const auto& button : signInButtons)
    if (UI::SignInButtonView* view = button.get()) view->SetClickableState(clickable);
}

void SubscriptionSignInScreen::OnPrivacyAndTermsToggleValueChanged(bool) {
  SubscriptionFirebaseAnalytics::SignedInCheckedPrivacy();
  UpdateSignInButtonViews();
}

void SubscriptionSignInScreen::SignIn() {
  // The state is checked here as well as on the buttons, so a click that still gets through cannot
  // start a second attempt.
  if (!ToggleOn() || signInInProgress) return;
  signInInProgress = true;
  SetToggleInteractable(false);
  Authentication::SignIn();
  UpdateSignInButtonViews();
  UI::LoadingPopup::Open();
}

void SubscriptionSignInScreen::SignInFailed() {
  SetToggleInteractable(true);
  // This must be cleared before UpdateSignInButtonViews reads it below, or the buttons would stay
  // unclickable and the user could not try again.
  signInInProgress = false;
  std::string warning;
  // A failed text lookup must not stop the recovery: the error is logged, the warning opens with
  // an empty text, and the buttons and loading popup are still put right.
  try {
    warning = SubscriptionLocalizationManager::Instance().GetUIValue(kWarningKey).value_or("");
  } catch (const std::exception& e) {
    engine::GetLog().Error(std::string("SubscriptionSignInScreen.SignInFailed: ") + e.what());
  }
  UI::WarningHeaderPopup::Open(warning);
  UpdateSignInButtonViews();
  UI::LoadingPopup::Disable();
}

void SubscriptionSignInScreen::SignedIn() {
  // signInInProgress stays true after a success, so this leaves the buttons unclickable while the
  // screen fades out.
  UpdateSignInButtonViews();
  UI::LoadingPopup::Disable();
  // True has to be reported before Close, which reports false itself; by then the callback is used
  // up and that second report reaches nobody.
  Complete(true);
  Close();
}

void SubscriptionSignInScreen::Complete(bool signedIn) {
  Completion callback = std::move(signInComplete);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly before the
  // callback runs.
  signInComplete = nullptr;
  if (callback) callback(signedIn);
}

void SubscriptionSignInScreen::Close() {
  Complete(false);
  UI::LoadingPopup::Disable();
  FadeOutAndUnload();
}

}  // namespace Kestrova::Subscription::SubscriptionManager
