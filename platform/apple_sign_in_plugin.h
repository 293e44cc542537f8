#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the Sign in with Apple plug-in: a new object of the class is the plug-in, whose
// instance methods are
//   Login(callback), GetCredentialState(userId, callback)
// Each answers once through its callback's "OnAnswer(answer)", the answer an object with the
// text fields "error" (only when the operation failed), "state", "userId", "email",
// "displayName" and "idToken" (when there is one), on the main thread a scripted number of
// frames after the call. By default a login succeeds with an identity token and a stored id is
// "Authorized" with one. Tests script each answer, no answer at all, or a throw (ScriptFailure);
// every call is recorded.
class AppleSignInPlugin : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.SignInWithApple";

  struct Reply {
    std::optional<std::string> error;  // present: the operation failed
    std::string state = "Authorized";
    std::string userId = "001234.standin-apple-user.0987";
    std::string email = "player@privaterelay.example";
    std::string displayName = "Stand-in Player";
    std::optional<std::string> idToken = "eyJraWQ.standin-apple-identity-token.c2ln";
    int frames = 1;      // from the call to the answer
    bool never = false;  // no answer at all
  };

  AppleSignInPlugin();

  void ScriptLogin(Reply reply);
  void ScriptCredentialState(Reply reply);

  engine::NativeObjectRef Construct(engine::NativeBridge& bridge, const std::string& class_name,
                                    const engine::NativeArgs& args) override;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  mutable std::mutex plugin_mutex_;
  Reply login_;
  Reply credential_state_;
};

}  // namespace platform
