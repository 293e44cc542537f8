#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "club/account/authentication.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Account {

struct GoogleSignInAttempt;

// Google sign-in on Android: drives the Google Sign-In plug-in through the engine's bridge, trades
// the server auth code it returns for a back-end access token (refreshGoogleToken), signs in to
// the back end with it (signInWithGoogle) and reports to Authentication. While Google is the
// current provider it renews the token every AuthenticationConfig::renew_access_token_timeout
// seconds by a silent plug-in sign-in. A plug-in answer counts only for the sign-in waiting for
// it, with the nonce that sign-in sent, an id token for this game's web client id that has not
// expired, and an auth code not used before. One live copy survives scene loads; main thread (the
// plug-in answers from any thread into a slot polled once per frame).
class GoogleSignInWrapper : public engine::Component {
  ENGINE_CLASS(GoogleSignInWrapper, engine::Component)

 public:
  static constexpr const char* kPluginClass = "com.google.googlesignin.GoogleSignIn";
  static constexpr const char* kConfigurationClass = "com.google.googlesignin.GoogleSignInConfiguration";
  static constexpr const char* kListenerInterface = "com.google.googlesignin.GoogleSignInListener";

  static constexpr const char* MESSAGE_SIGNED_IN = "GoogleSignInWrapper - signed in successfully.";
  static constexpr const char* MESSAGE_SIGNED_OUT = "GoogleSignInWrapper - signed out successfully.";
  static constexpr const char* ERROR_NO_ACCESS_TOKEN = "Error: GoogleSignInWrapper - failed to acquire access token.";
  static constexpr const char* ERROR_SIGN_IN = "Error: GoogleSignInWrapper - failed to sign in.";
  static constexpr const char* ERROR_NOT_INITIALIZED = "Error: GoogleSignInWrapper - is not initialized.";

  // Gets the renewed or fresh access token, or none.
  using TokenCallback = Authentication::OnRenewAccessTokenCallback;

  static engine::Handle<GoogleSignInWrapper> instance;
  // The plug-in's configuration record, built by Init.
  static engine::NativeObjectRef configuration;
  static bool initialized;
  static double renew_access_token_timer;
  static bool is_renewing_access_token;
  static bool is_generating_token;

  static bool IsRenewingAccessToken() { return is_renewing_access_token; }

  // Configures the plug-in.
  static void Init();
  // Interactive sign-in; the argument is not used.
  static void SignIn(bool unused);
  static void SignOut();
  // Interactive plug-in sign-in and token exchange: the callback gets a fresh access token or none.
  static void RequestToken(TokenCallback callback);

  // "OK", or "OK" followed by a character that is no letter or digit (after trimming).
  static bool IsStatusOk(const std::string& status);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  static GoogleSignInWrapper* Live(const char* operation);
  // Asks the plug-in ("signIn" or "signInSilently") and waits for an answer that passes the login
  // check; its auth code, or none.
  engine::Routine PluginSignIn(std::string method, std::shared_ptr<std::optional<std::string>> auth_code);
  engine::Routine TokenRequest(std::shared_ptr<std::optional<std::string>> token);
  engine::Routine TokenExchange(std::string auth_code, std::shared_ptr<std::optional<std::string>> token);
  engine::Routine SignInRoutine();
  engine::Routine RenewAccessToken(TokenCallback callback);
  static void EndRenewalWithoutToken(const TokenCallback& callback);

  // Auth codes already traded; each is good for one exchange.
  static std::set<std::string> used_auth_codes_;
};

}  // namespace Kestrova::Subscription::Account
