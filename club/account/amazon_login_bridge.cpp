/*
 * Passes login and logout requests to a native class and hands its answers back as typed
 * callbacks. Login and Logout first run Init, then store the caller's callbacks in static fields,
 * then call the native method by name. The answer comes later as a message to one of the methods
 * listed in Describe, which empties the pending callbacks of that kind and calls the matching one.
 * The callbacks are static, so a new request replaces those of an earlier request of its kind.
 */
#include "club/account/amazon_login_bridge.h"

#include <utility>

#include "club/account/backend_reply.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

namespace Kestrova::Subscription::Amazon {

ENGINE_REGISTER_COMPONENT(AmazonLoginBridge);

engine::Handle<AmazonLoginBridge> AmazonLoginBridge::instance;
AmazonLoginBridge::LoginSuccessCallback AmazonLoginBridge::OnAmazonLoginSuccessCallback;
AmazonLoginBridge::LoginCancelCallback AmazonLoginBridge::OnAmazonLoginCancelCallback;
AmazonLoginBridge::ErrorCallback AmazonLoginBridge::OnAmazonLoginErrorCallback;
AmazonLoginBridge::LogoutSuccessCallback AmazonLoginBridge::OnAmazonLogoutSuccessCallback;
AmazonLoginBridge::ErrorCallback AmazonLoginBridge::OnAmazonLogoutErrorCallback;

namespace {

engine::Logger& Log() { return engine::GetLog(); }

// The record of an answer; its defaults when the JSON cannot be read.
template <class T>
T ReadAnswer(const std::string& json) {
  // An unreadable answer becomes a record of empty strings, so a waiting cancel or error callback
  // is still called.
  return Account::ReadBackendReply<T>(json).value_or(T{});
}

}  // namespace

void AmazonLoginBridge::Describe(engine::ComponentBuilder<AmazonLoginBridge>& d) {
  // These names must stay equal to the strings Init hands to the native class, because an answer
  // finds its method by name.
  d.Method("OnAmazonLoginSuccess", &AmazonLoginBridge::OnAmazonLoginSuccess)
      .Method("OnAmazonLoginCancel", &AmazonLoginBridge::OnAmazonLoginCancel)
      .Method("OnAmazonLoginError", &AmazonLoginBridge::OnAmazonLoginError)
      .Method("OnAmazonLogoutSuccess", &AmazonLoginBridge::OnAmazonLogoutSuccess)
      .Method("OnAmazonLogoutError", &AmazonLoginBridge::OnAmazonLogoutError);
}

void AmazonLoginBridge::OnCreate() {
  // The first copy wins. A later one leaves before it touches the shared handle or detaches its
  // object.
  if (instance && instance.get() != this) {
    // Only the component goes: its object may carry other things.
    engine::Remove(this);
    return;
  }
  instance = HandleAs<AmazonLoginBridge>();
  // Detached before it is kept, so its life does not hang on a parent that belongs to the scene.
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
}

void AmazonLoginBridge::OnRemoved() {
  // A duplicate that OnCreate turned away also comes through here, and it must not clear the
  // handle of the live copy.
  if (instance.get() == this) instance.reset();
}

AmazonLoginBridge& AmazonLoginBridge::Instance() {
  // The dereference below relies on OnCreate having set the handle by the time AddComponent
  // returns.
  if (!instance) engine::Object::Create(kObjectName)->AddComponent<AmazonLoginBridge>();
  return *instance;
}

void AmazonLoginBridge::Init() {
  engine::Engine& engine = engine::Engine::Current();
  // Leaves before Instance(), so Init creates no scene object in the editor.
  if (engine.application().isEditor()) return;
  AmazonLoginBridge& bridge = Instance();
  engine::NativeBridge& native = engine.nativeBridge();
  if (!bridge.activity)
    bridge.activity = native.GetStatic<engine::NativeObjectRef>(engine::NativeBridge::kPlayerClass, "currentActivity");
  // The context is asked of the activity, so without an activity no call is made.
  if (!bridge.context && bridge.activity) {
    try {
      bridge.context = native.Call<engine::NativeObjectRef>(bridge.activity, "getApplicationContext");
    } catch (const std::exception& e) {
      Log().Error(std::string("AmazonLoginBridge.Init: ") + e.what());
    }
  }
  // A filled class name means connected, so the setup calls below are not repeated by each Login
  // and Logout.
  if (!bridge.nativeBridge.empty()) return;
  const std::string class_name = engine.gameSettings().GetString(kClassSetting);
  if (class_name.empty() || !native.FindClass(class_name)) {
    Log().Error("AmazonLoginBridge.Init: the native Amazon login wrapper '" + class_name + "' (game setting '" +
                kClassSetting + "') is not there");
    return;
  }
  try {
    // Passes the object's actual name, since the answers are addressed to that scene object.
    native.CallStatic(class_name, "initWrapper", bridge.context, bridge.object().name());
    native.CallStatic(class_name, "setLoginCallbackNames", std::string("OnAmazonLoginSuccess"),
                      std::string("OnAmazonLoginCancel"), std::string("OnAmazonLoginError"));
    native.CallStatic(class_name, "setLogoutCallbackNames", std::string("OnAmazonLogoutSuccess"),
                      std::string("OnAmazonLogoutError"));
  } catch (const std::exception& e) {
    // Not connected: the next Init tries again.
    Log().Error(std::string("AmazonLoginBridge.Init: ") + e.what());
    return;
  }
  // Stored only after all three calls went through. If the second one throws, the name stays empty
  // and the next Init starts again with initWrapper.
  bridge.nativeBridge = class_name;
}

void AmazonLoginBridge::CallNative(const char* operation, const char* method) {
  // Reads the handle directly instead of through Instance(), so a native call never creates a
  // bridge. The operation name serves only the log text.
  if (!instance || instance->nativeBridge.empty()) return;
  try {
    engine::Engine::Current().nativeBridge().CallStatic(instance->nativeBridge, method);
  } catch (const std::exception& e) {
    Log().Error(std::string("AmazonLoginBridge.") + operation + ": " + e.what());
  }
}

void AmazonLoginBridge::Login(LoginSuccessCallback onSuccess, LoginCancelCallback onCancel, ErrorCallback onError) {
  Init();
  // Stored before the native call, so even an answer that arrives during that call finds its
  // callbacks.
  OnAmazonLoginSuccessCallback = std::move(onSuccess);
  OnAmazonLoginCancelCallback = std::move(onCancel);
  OnAmazonLoginErrorCallback = std::move(onError);
  CallNative("Login", "login");
}

void AmazonLoginBridge::Logout(LogoutSuccessCallback onSuccess, ErrorCallback onError) {
  Init();
  // Logout has its own pair of callbacks, so it leaves a pending login untouched.
  OnAmazonLogoutSuccessCallback = std::move(onSuccess);
  OnAmazonLogoutErrorCallback = std::move(onError);
  CallNative("Logout", "logout");
}

void AmazonLoginBridge::ClearLoginCallbacks() {
  OnAmazonLoginSuccessCallback = nullptr;
  OnAmazonLoginCancelCallback = nullptr;
  OnAmazonLoginErrorCallback = nullptr;
}

void AmazonLoginBridge::ClearLogoutCallbacks() {
  OnAmazonLogoutSuccessCallback = nullptr;
  OnAmazonLogoutErrorCallback = nullptr;
}

// Each answer takes the pending callbacks off before calling one, so a callback that starts a new
// request keeps the callbacks it stores.
void AmazonLoginBridge::OnAmazonLoginSuccess(const std::string& json) {
  auto result = Account::ReadBackendReply<AuthorizationResult>(json);
  // A result without a token counts as no result: an answer holding only a user leaves
  // access_token at its empty default, and the callback receives nullopt.
  if (result && result->access_token.empty()) result.reset();
  auto callback = std::move(OnAmazonLoginSuccessCallback);
  // Also needed for the callback just moved out, since a moved-from std::function is in an
  // unspecified state.
  ClearLoginCallbacks();
  if (callback) callback(result);
}

void AmazonLoginBridge::OnAmazonLoginCancel(const std::string& json) {
  const auto cancellation = ReadAnswer<AuthCancellation>(json);
  auto callback = std::move(OnAmazonLoginCancelCallback);
  ClearLoginCallbacks();
  if (callback) callback(cancellation);
}

void AmazonLoginBridge::OnAmazonLoginError(const std::string& json) {
  const auto error = ReadAnswer<AuthError>(json);
  auto callback = std::move(OnAmazonLoginErrorCallback);
  ClearLoginCallbacks();
  if (callback) callback(error);
}

// The text is not parsed, since the logout callback takes no data.
void AmazonLoginBridge::OnAmazonLogoutSuccess(const std::string&) {
  auto callback = std::move(OnAmazonLogoutSuccessCallback);
  ClearLogoutCallbacks();
  if (callback) callback();
}

void AmazonLoginBridge::OnAmazonLogoutError(const std::string& json) {
  const auto error = ReadAnswer<AuthError>(json);
  auto callback = std::move(OnAmazonLogoutErrorCallback);
  ClearLogoutCallbacks();
  if (callback) callback(error);
}

void AmazonLoginBridge::ResetForTests() {
  instance.reset();
  ClearLoginCallbacks();
  ClearLogoutCallbacks();
}

ENGINE_ON_STARTUP_RESET(&AmazonLoginBridge::ResetForTests);

}  // namespace Kestrova::Subscription::Amazon
