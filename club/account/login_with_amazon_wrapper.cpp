/*
 * Runs Login with Amazon against AmazonLoginBridge and passes the outcomes of sign-in and sign-out
 * to Authentication. SignIn first gets an access token from the bridge, then starts BackendSignIn
 * as a routine on the live component, which posts that token to the club back end and reports the
 * user data or a failure. RequestToken uses the same bridge login but hands the token straight to
 * its caller. The entry points are static and meet the component only through `instance`, which
 * OnCreate sets and OnRemoved clears, so a sign-in needs a created component while RequestToken
 * and SignOut do not.
 */
#include "club/account/login_with_amazon_wrapper.h"

#include <memory>
#include <optional>
#include <utility>

#include "club/account/amazon_login_bridge.h"
#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/account/backend_sign_in.h"
#include "club/ui/is_amazon_condition.h"
#include "core/app_config.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT(LoginWithAmazonWrapper);

engine::Handle<LoginWithAmazonWrapper> LoginWithAmazonWrapper::instance;

namespace {

using Subscription::Account::Authentication;
using Subscription::Amazon::AmazonLoginBridge;
using Subscription::Amazon::AuthCancellation;
using Subscription::Amazon::AuthError;
using Subscription::Amazon::AuthorizationResult;

void SignInFailed(const std::string& message) {
  Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_AMAZON, message);
}

}  // namespace

void LoginWithAmazonWrapper::OnCreate() {
  // A second copy also removes itself here, so the first one created stays the host of the
  // routines.
  if (!Subscription::UI::IsAmazonCondition::GetValue() || (instance && instance.get() != this)) {
    engine::Remove(&object());
    return;
  }
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<LoginWithAmazonWrapper>();
}

void LoginWithAmazonWrapper::OnRemoved() {
  // A copy rejected by OnCreate is not the one in `instance`, so its removal must leave the handle
  // of the live copy alone.
  if (instance.get() == this) instance.reset();
}

void LoginWithAmazonWrapper::Init() { AmazonLoginBridge::Init(); }

void LoginWithAmazonWrapper::SignIn(bool) {
  AmazonLoginBridge::Login(
      [](const std::optional<AuthorizationResult>& result) {
        // Looked up when the answer arrives, not when the login starts, because the component may
        // have been removed in between.
        LoginWithAmazonWrapper* live = instance.get();
        if (!result || !live) {
          if (!live) engine::GetLog().Warning("LoginWithAmazonWrapper.SignIn: no live component");
          SignInFailed(ERROR_SIGN_IN);
          return;
        }
        live->StartRoutine(BackendSignIn(result->access_token));
      },
      [](const AuthCancellation&) { SignInFailed(MESSAGE_CANCELED); },
      [](const AuthError& error) {
        engine::GetLog().Log("Amazon OnLoginError\n" + error.ToString());
        SignInFailed(ERROR_PREFIX + error.ToString());
      });
}

engine::Routine LoginWithAmazonWrapper::BackendSignIn(std::string access_token) {
  Subscription::Account::BackendForm form;
  form.AddField("token", access_token);
  form.AddField("deviceId", Subscription::Account::AuthenticationData::device_id());
  form.AddField("country", AppConfig::info ? AppConfig::info->country : std::string());
  auto data = std::make_shared<std::optional<Subscription::Account::UserData>>();
  co_await Subscription::Account::PostSignInForm(std::move(form),
                                                 Subscription::Account::AuthenticationConfig::amazon_sign_in_url, data);
  // `data` is shared with the request routine and still holds no value after the wait if the
  // sign-in brought no user data.
  if (!*data) {
    SignInFailed(ERROR_SIGN_IN);
    co_return;
  }
  // The token is stored before success is reported, so whatever the success callback runs already
  // finds it.
  Authentication::SetAccessToken(access_token);
  Authentication::SignedInSuccessfullyCallback(MESSAGE_SIGNED_IN, *data);
}

void LoginWithAmazonWrapper::SignOut() {
  AmazonLoginBridge::Logout([] { Authentication::SignedOutSuccessfullyCallback(MESSAGE_SIGNED_OUT); },
                            [](const AuthError& error) {
                              Authentication::SignedOutFailedCallback(ERROR_SIGN_OUT_PREFIX + error.ToString());
                            });
}

void LoginWithAmazonWrapper::RequestToken(TokenCallback callback) {
  // The three bridge callbacks share one copy of the caller's callback, and an empty one is
  // skipped.
  auto shared = std::make_shared<TokenCallback>(std::move(callback));
  const auto answer = [shared](const std::optional<std::string>& token) {
    if (*shared) (*shared)(token);
  };
  AmazonLoginBridge::Login(
      [answer](const std::optional<AuthorizationResult>& result) {
        answer(result ? std::optional<std::string>(result->access_token) : std::nullopt);
      },
      [answer](const AuthCancellation&) { answer(std::nullopt); },
      [answer](const AuthError&) { answer(std::nullopt); });
}

void LoginWithAmazonWrapper::ResetForTests() { instance.reset(); }

ENGINE_ON_STARTUP_RESET(&LoginWithAmazonWrapper::ResetForTests);

}  // namespace Kestrova
