#pragma once

#include <functional>
#include <optional>
#include <string>

#include "club/account/amazon_login_records.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Amazon {

// The seam to the maker's native Amazon login wrapper (a native class named by the game setting
// "amazon_login_class", reached through the engine's bridge): connects it once per run, asks it to
// log in and out, and turns its answers, JSON texts sent as engine messages to this component's
// scene object, into typed callbacks. The wrapper answers each request exactly once; the pending
// callbacks are those of the latest request, so a second Login before the first is answered takes
// over the answer. One live copy survives scene loads; main thread.
class AmazonLoginBridge : public engine::Component {
  ENGINE_CLASS(AmazonLoginBridge, engine::Component)

 public:
  static constexpr const char* kObjectName = "AmazonLoginBridge";
  static constexpr const char* kClassSetting = "amazon_login_class";

  // None when the answer's JSON could not be read as a result.
  using LoginSuccessCallback = std::function<void(const std::optional<AuthorizationResult>&)>;
  using LoginCancelCallback = std::function<void(const AuthCancellation&)>;
  using ErrorCallback = std::function<void(const AuthError&)>;
  using LogoutSuccessCallback = std::function<void()>;

  static engine::Handle<AmazonLoginBridge> instance;

  static LoginSuccessCallback OnAmazonLoginSuccessCallback;
  static LoginCancelCallback OnAmazonLoginCancelCallback;
  static ErrorCallback OnAmazonLoginErrorCallback;
  static LogoutSuccessCallback OnAmazonLogoutSuccessCallback;
  static ErrorCallback OnAmazonLogoutErrorCallback;

  // The native wrapper class's name; empty until Init has connected it.
  std::string nativeBridge;
  engine::NativeObjectRef activity;
  engine::NativeObjectRef context;

  static void Describe(engine::ComponentBuilder<AmazonLoginBridge>& d);

  // The live bridge, created on a new scene object when there is none.
  static AmazonLoginBridge& Instance();
  static bool Initialized() { return static_cast<bool>(instance); }

  // Connects the native wrapper once per run; nothing in the editor.
  static void Init();
  static void Login(LoginSuccessCallback onSuccess, LoginCancelCallback onCancel, ErrorCallback onError);
  static void Logout(LogoutSuccessCallback onSuccess, ErrorCallback onError);

  // The native wrapper's answers, by the names Init gave it.
  void OnAmazonLoginSuccess(const std::string& json);
  void OnAmazonLoginCancel(const std::string& json);
  void OnAmazonLoginError(const std::string& json);
  void OnAmazonLogoutSuccess(const std::string& text);
  void OnAmazonLogoutError(const std::string& json);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  // Calls a method of the connected wrapper; a native failure is logged as an error.
  static void CallNative(const char* operation, const char* method);
  static void ClearLoginCallbacks();
  static void ClearLogoutCallbacks();
};

}  // namespace Kestrova::Subscription::Amazon
