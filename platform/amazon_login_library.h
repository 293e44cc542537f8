#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the maker's native Amazon login wrapper (static methods):
//   initWrapper(context, objectName)
//   setLoginCallbackNames(success, cancel, error), setLogoutCallbackNames(success, error)
//   login(), logout()
// It answers each login or logout once, as the wrapper does: an engine message to the object named
// by initWrapper, under the callback name given for the outcome, with the outcome's JSON text
// ({"access_token", "user": {"email", "user_id", "user_name"}}, {"description"},
// {"error_type", "error_category"}; a logout success carries a plain text), on the main thread a
// scripted number of frames after the call. Without registered names it answers nothing. Tests
// script each outcome, a garbled text, no answer at all, or a throw (ScriptFailure); every call is
// recorded.
class AmazonLoginLibrary : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.AmazonLoginWrapper";
  static constexpr const char* kGarbledText = "{\"access_token\": \"Atza|trunc";

  enum class Outcome { Success, Cancel, Error, GarbledSuccess, GarbledError, Never };

  struct Reply {
    Outcome outcome = Outcome::Success;
    std::string accessToken = "Atza|standin-amazon-access-token-0123456789";
    std::string description = "The user closed the login page.";
    std::string errorType = "ERROR_NETWORK";
    std::string errorCategory = "NETWORK";
    int frames = 1;  // from the call to the message; more for a late answer
  };

  AmazonLoginLibrary();

  // How the next "login" / "logout" calls are answered (by default a success after one frame).
  void ScriptLogin(Reply reply);
  void ScriptLogout(Reply reply);

  // Sends a login or logout answer now (delivered in the engine's next frame), as a late or
  // repeated answer would come; false when the wrapper was given no names for it.
  bool SendLoginAnswer(const Reply& reply);
  bool SendLogoutAnswer(const Reply& reply);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  struct Message {
    std::string object;
    std::string method;
    std::string text;
  };
  // The message of an outcome; none when its name is not registered or the outcome sends none.
  std::optional<Message> LoginMessage(const Reply& reply) const;
  std::optional<Message> LogoutMessage(const Reply& reply) const;
  void SendAfter(std::optional<Message> message, int frames);

  mutable std::mutex library_mutex_;
  Reply login_;
  Reply logout_;
  std::string object_;
  std::vector<std::string> login_names_;
  std::vector<std::string> logout_names_;
};

}  // namespace platform
