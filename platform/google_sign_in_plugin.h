#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the Google Sign-In plug-in:
//   setConfiguration(configuration)   an object of kConfigurationClass: webClientId, requestEmail,
//                                     requestIdToken, requestAuthCode, useGameSignIn, and the
//                                     plug-in's other options at their defaults
//   signIn(nonce, listener), signInSilently(nonce, listener)
//   signOut()
// A sign-in answers through its listener (an object of kListenerInterface) with
// "onSignedIn(authCode, email, idToken)", "onNoUser()", "onFailed(message)" or "onCancelled()".
// By default it signs the user in from a thread of its own with a fresh auth code and an id token
// (IdToken) for the configured web client id, valid for an hour on the engine's clock and carrying
// the request's nonce. Tests script each kind of sign-in: another outcome, another audience,
// expiry, nonce or auth code, an answer held until ReleaseHeldReplies, none at all, or a throw.
class GoogleSignInPlugin : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.google.googlesignin.GoogleSignIn";
  static constexpr const char* kConfigurationClass = "com.google.googlesignin.GoogleSignInConfiguration";
  static constexpr const char* kListenerInterface = "com.google.googlesignin.GoogleSignInListener";

  enum class Outcome { User, NoUser, Faulted, Cancelled, Never, Throws };

  struct Reply {
    Outcome outcome = Outcome::User;
    std::optional<std::string> authCode;  // none: a fresh "standin-auth-code-N"
    std::string email = "player@example.test";
    std::optional<std::string> audience;  // none: the configured web client id
    double lifetimeSeconds = 3600;        // from the call, on the engine's clock
    std::optional<std::string> nonce;     // none: the request's
    Timing timing = Timing::OtherThread;
  };

  struct Configuration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestAuthCode = false;
    bool useGameSignIn = false;
  };

  GoogleSignInPlugin();

  // How the next "signIn" / "signInSilently" calls are answered.
  void ScriptSignIn(Reply reply);
  void ScriptSignInSilently(Reply reply);
  // Delivers the held answers (in call order); returns how many.
  std::size_t ReleaseHeldReplies();

  // The configuration last given; none before the first.
  std::optional<Configuration> configuration() const;
  std::size_t signOutCount() const { return CallCount("signOut"); }

  // An id token as the plug-in hands it out ("header.payload.signature", Base64url JSON).
  static std::string IdToken(const std::string& audience, double expires_at_unix_seconds, const std::string& nonce,
                             const std::string& email);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  std::optional<engine::NativeValue> AnswerSignIn(engine::NativeBridge& bridge, const Reply& reply,
                                                  const engine::NativeArgs& args);

  mutable std::mutex plugin_mutex_;
  Reply sign_in_;
  Reply sign_in_silently_;
  std::optional<Configuration> configuration_;
  std::vector<std::function<void()>> held_replies_;
  int issued_codes_ = 0;
};

}  // namespace platform
