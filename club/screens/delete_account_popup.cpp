/*
 * Carries an account deletion from the confirm button to its result through a chain of static
 * callbacks: the parental gate calls RequestToken, the provider's answer reaches TokenCallback,
 * and the back end's answer reaches OnDeleted. The provider travels along with the token to pick
 * the matching deletion call. A failed gate ends the chain silently, while a missing token or a
 * failed deletion shows the failure banner.
 */
#include "club/screens/delete_account_popup.h"

#include "club/account/authentication.h"
#include "club/account/database_connector.h"
#include "club/account/google_sign_in_wrapper.h"
#include "club/account/login_with_amazon_wrapper.h"
#include "club/account/sign_in_with_apple_wrapper.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/open_popup.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "club/screens/warning_header_popup.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/tween/tween_module.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(DeleteAccountPopup);

using Config::SubscriptionFirebaseAnalytics;

namespace {

// A key without a value still opens the banner, with an empty text.
void Banner(const char* key) {
  WarningHeaderPopup::Open(Config::SubscriptionLocalizationManager::Instance().GetUIValue(key).value_or(""));
}

}  // namespace

void DeleteAccountPopup::Describe(engine::ComponentBuilder<DeleteAccountPopup>& d) {
  d.Method("OnClickDelete", &DeleteAccountPopup::OnClickDelete)
      .Method("OnClickCancel", &DeleteAccountPopup::OnClickCancel);
}

engine::Handle<DeleteAccountPopup> DeleteAccountPopup::Open() { return OpenPopup<DeleteAccountPopup>(kTemplateName); }

void DeleteAccountPopup::Show() {
  SubscriptionPopup::Show();
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpOpened();
}

void DeleteAccountPopup::OnClickCancel() {
  // Reported only for a cancel; OnClickDelete closes the popup without this event.
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpClosed();
  Close();
}

void DeleteAccountPopup::OnClickDelete() {
  // The popup can go before the gate opens because the later steps are static and use no instance.
  Close();
  ParentalGateAge::SubscriptionParentalGateScreen::Open(&DeleteAccountPopup::RequestToken);
}

void DeleteAccountPopup::RequestToken(bool parentalGateSuccess) {
  if (!parentalGateSuccess) return;
  // Fixes the provider when the token is requested, so a token that arrives later from Apple goes
  // to DeleteAppleAccount and no other call.
  const auto answer = [](Provider provider) {
    return [provider](const std::optional<std::string>& token) { TokenCallback(provider, token); };
  };
  // Stays false when no branch runs, which leads to the warning at the end. The branches capture
  // it by reference, so ExcecuteOnPlatform has to run them before it returns.
  bool asked = false;
  // The same platform rows as the sign-in, so the token and the deletion are of one provider.
  Account::Authentication::ExcecuteOnPlatform(
      [&] {
        asked = true;
        Account::GoogleSignInWrapper::RequestToken(answer(Provider::Google));
      },
      [&] {
        asked = true;
        Account::SignInWithAppleWrapper::RequestToken(answer(Provider::Apple));
      },
      [&] {
        asked = true;
        LoginWithAmazonWrapper::RequestToken(answer(Provider::Amazon));
      },
      [&] {
        asked = true;
        const std::string placeholder = engine::Engine::Current().gameSettings().GetString(kEditorTokenSetting);
        // Answers after 2 seconds, when this function has long returned, so the placeholder is
        // captured by value. It then takes the same path as a Google token, and an empty setting
        // ends in the failure banner.
        engine::TweenModule::DelayedCall(nullptr, kEditorTokenDelay,
                                         [placeholder] { TokenCallback(Provider::Google, placeholder); });
      });
  if (!asked) engine::GetLog().Warning(kUnsupportedPlatform);
}

void DeleteAccountPopup::TokenCallback(Provider provider, const std::optional<std::string>& token) {
  // Without a usable token the back end is not asked and the player stays signed in.
  if (!token || token->empty()) {
    Banner("delete_account_failed");
    return;
  }
  switch (provider) {
    case Provider::Google:
      Account::DatabaseConnector::DeleteGoogleAccount(*token, &DeleteAccountPopup::OnDeleted);
      break;
    case Provider::Apple:
      Account::DatabaseConnector::DeleteAppleAccount(*token, &DeleteAccountPopup::OnDeleted);
      break;
    case Provider::Amazon:
      Account::DatabaseConnector::DeleteAmazonAccount(*token, &DeleteAccountPopup::OnDeleted);
      break;
  }
}

void DeleteAccountPopup::OnDeleted(bool deleted) {
  // Returns before the sign-out, so a failed deletion leaves the session as it was.
  if (!deleted) {
    Banner("delete_account_failed");
    return;
  }
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpAccountDeleted();
  SubscriptionManager::SubscriptionManager::SignOut(false);
  Banner("delete_account_success");
}

}  // namespace Kestrova::Subscription::UI
