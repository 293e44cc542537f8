#pragma once

#include <string>

#include "club/account/authentication.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova {

// Login with Amazon in the Amazon store build: logs in through AmazonLoginBridge, signs in to the
// club back end with the Amazon access token (signInWithAmazon) and reports to Authentication. It
// also hands out a fresh Amazon token on demand. In a build for any other platform its scene
// object removes itself when created; in the Amazon store build one live copy hosts the back-end
// request and survives scene loads. Main thread.
class LoginWithAmazonWrapper : public engine::Component {
  ENGINE_CLASS(LoginWithAmazonWrapper, engine::Component)

 public:
  static constexpr const char* MESSAGE_SIGNED_IN = "LoginWithAmazonWrapper - signed in successfully.";
  static constexpr const char* MESSAGE_CANCELED = "LoginWithAmazonWrapper - sign in canceled.";
  static constexpr const char* MESSAGE_SIGNED_OUT = "Amazon successfully signed out.";
  static constexpr const char* ERROR_PREFIX = "Error: LoginWithAmazonWrapper - ";
  static constexpr const char* ERROR_SIGN_IN = "Error: LoginWithAmazonWrapper - failed to sign in.";
  static constexpr const char* ERROR_SIGN_OUT_PREFIX = "Amazon sign out error: ";

  using TokenCallback = Subscription::Account::Authentication::OnRenewAccessTokenCallback;

  static engine::Handle<LoginWithAmazonWrapper> instance;

  static void Init();
  // Interactive sign-in; the argument is not used.
  static void SignIn(bool unused);
  static void SignOut();
  // A fresh Amazon access token, or none when the login is cancelled or fails; no back-end request.
  static void RequestToken(TokenCallback callback);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  static engine::Routine BackendSignIn(std::string access_token);
};

}  // namespace Kestrova
