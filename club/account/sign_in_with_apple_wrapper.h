#pragma once

#include <functional>
#include <optional>
#include <string>

#include "club/account/authentication.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Account {

// Sign in with Apple in the iOS build: drives the Sign in with Apple plug-in (an object of the
// native class named by the game setting "apple_sign_in_plugin_class", reached through the
// engine's bridge), remembers the Apple user id between runs, signs in to the club back end with
// the Apple identity token (signInWithApple) and reports to Authentication. A stored id still
// authorised is signed in again without the login sheet when its credential answer carries an
// identity token. In a build for any other platform its scene object removes itself when created;
// in the iOS build one live copy holds the plug-in object and survives scene loads. Main thread
// (the plug-in answers there).
class SignInWithAppleWrapper : public engine::Component {
  ENGINE_CLASS(SignInWithAppleWrapper, engine::Component)

 public:
  static constexpr const char* APPLE_UUID_KEY = "sign_in_with_apple_uuid";
  static constexpr const char* kPluginSetting = "apple_sign_in_plugin_class";
  // The callback the plug-in answers through: "OnAnswer(answer)", the answer an object with the
  // text fields "error" (only when the operation failed), "state", "userId", "email",
  // "displayName" and "idToken" (when there is one).
  static constexpr const char* kCallbackInterface = "com.kestrova.signinwithapple.Callback";
  static constexpr const char* kCredentialAuthorized = "Authorized";

  static constexpr const char* MESSAGE_SIGNED_IN = "SignInWithAppleWrapper - signed in successfully.";
  static constexpr const char* MESSAGE_SIGNED_OUT = "SignInWithAppleWrapper - signed out successfully.";
  static constexpr const char* ERROR_SIGN_IN = "Error: SignInWithAppleWrapper - failed to sign in.";

  using TokenCallback = Authentication::OnRenewAccessTokenCallback;

  // One answer of the plug-in.
  struct Answer {
    std::optional<std::string> error;
    std::string state;
    std::string userId;
    std::string email;
    std::string displayName;
    std::optional<std::string> idToken;
  };

  static engine::Handle<SignInWithAppleWrapper> instance;
  static bool login_in_progress;

  engine::NativeObjectRef sign_in_with_apple;

  static void Init() {}
  // Interactive sign-in; the argument is not used.
  static void SignIn(bool unused);
  // Forgets the Apple user id; no plug-in call.
  static void SignOut();
  // A fresh identity token, or none when the login fails. Ignored (never called back) while an
  // earlier request waits for the plug-in.
  static void RequestToken(TokenCallback callback);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  using AnswerCallback = std::function<void(const Answer&)>;

  // Calls the plug-in (with the user id first, when given); its answer (only the first) goes to
  // `done`. A call that cannot be made answers at once with an error.
  static void CallPlugin(const char* method, const std::optional<std::string>& user_id, AnswerCallback done);
  static void Login();
  static void OnCredentialState(const Answer& answer);
  static void StartBackendSignIn(const Answer& user);
  static engine::Routine BackendSignIn(std::string id_token);
};

}  // namespace Kestrova::Subscription::Account
