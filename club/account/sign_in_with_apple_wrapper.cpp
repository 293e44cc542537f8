/*
 * Signs in with Apple through a plug-in object and then with the club back end. SignIn asks the
 * plug-in about a stored user id, or calls Login when there is none; OnCredentialState falls back
 * to Login when that answer is not enough. Both paths meet in StartBackendSignIn, which runs
 * BackendSignIn as a routine on the live component and reports to Authentication. Plug-in requests
 * all pass through CallPlugin, which turns a missing plug-in or a throwing call into an ordinary
 * error answer, so callers handle failure in one place. The saved user id links one run to the
 * next, and an empty text there means none.
 */
#include "club/account/sign_in_with_apple_wrapper.h"

#include <memory>
#include <utility>

#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/account/backend_sign_in.h"
#include "club/account/secret_text.h"
#include "club/ui/is_ios_condition.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova::Subscription::Account {

ENGINE_REGISTER_COMPONENT(SignInWithAppleWrapper);

engine::Handle<SignInWithAppleWrapper> SignInWithAppleWrapper::instance;
bool SignInWithAppleWrapper::login_in_progress = false;

namespace {

engine::Logger& Log() { return engine::GetLog(); }

// A null object, a missing field and a field that holds something other than text all give none.
std::optional<std::string> TextField(const engine::NativeObjectRef& object, const char* name) {
  if (!object || !object->HasField(name)) return std::nullopt;
  const engine::NativeValue value = object->GetField(name);
  if (!std::holds_alternative<std::string>(value)) return std::nullopt;
  return std::get<std::string>(value);
}

// A missing object becomes an answer with `error` set. `error` and `idToken` stay none when
// absent, because callers test for their presence; the other fields fall back to an empty text.
SignInWithAppleWrapper::Answer ReadAnswer(const engine::NativeArgs& args) {
  const auto object = engine::NativeArg<engine::NativeObjectRef>(args, 0);
  SignInWithAppleWrapper::Answer answer;
  if (!object) {
    answer.error = "the plug-in answered no answer";
    return answer;
  }
  answer.error = TextField(object, "error");
  answer.state = TextField(object, "state").value_or("");
  answer.userId = TextField(object, "userId").value_or("");
  answer.email = TextField(object, "email").value_or("");
  answer.displayName = TextField(object, "displayName").value_or("");
  answer.idToken = TextField(object, "idToken");
  return answer;
}

void SignInFailed() {
  Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_APPLE,
                                         SignInWithAppleWrapper::ERROR_SIGN_IN);
}

}  // namespace

void SignInWithAppleWrapper::OnCreate() {
  if (!UI::IsIOSCondition::GetValue() || (instance && instance.get() != this)) {
    engine::Remove(&object());
    return;
  }
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<SignInWithAppleWrapper>();
  engine::Engine& engine = engine::Engine::Current();
  const std::string plugin_class = engine.gameSettings().GetString(kPluginSetting);
  // With an empty setting or no object created the component still becomes `instance`; CallPlugin
  // then answers each request with an error.
  if (!plugin_class.empty()) sign_in_with_apple = engine.nativeBridge().NewObject(plugin_class);
  if (!sign_in_with_apple)
    Log().Error("SignInWithAppleWrapper.OnCreate: no Sign in with Apple plug-in '" + plugin_class +
                "' (game setting '" + kPluginSetting + "')");
}

void SignInWithAppleWrapper::OnRemoved() {
  // The removal of a rejected second copy must not clear the handle of the live one.
  if (instance.get() == this) instance.reset();
}

void SignInWithAppleWrapper::CallPlugin(const char* method, const std::optional<std::string>& user_id,
                                        AnswerCallback done) {
  // Holds `done` by reference, so it may be used only before CallPlugin returns; the proxy's
  // callback below outlives the call and takes its own copy.
  const auto fail = [&done, method](const std::string& why) {
    Log().Error(std::string("SignInWithAppleWrapper.") + method + ": " + why);
    Answer answer;
    answer.error = why;
    done(answer);
  };
  SignInWithAppleWrapper* live = instance.get();
  if (!live || !live->sign_in_with_apple) {
    fail("the Sign in with Apple plug-in is not available");
    return;
  }
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  auto callback = bridge.CreateProxy(kCallbackInterface);
  // Shared by the proxy callback and the catch block, so `done` gets one answer. Both set it
  // before calling `done`, so a repeated answer that arrives while `done` is still running is
  // dropped too.
  auto answered = std::make_shared<bool>(false);
  callback->On("OnAnswer", [answered, done](const engine::NativeArgs& answer_args) {
    if (!*answered) {
      *answered = true;
      done(ReadAnswer(answer_args));
    }
    return engine::NativeValue{};
  });
  const engine::NativeObjectRef callback_object = callback;
  try {
    if (user_id) {
      bridge.Call(live->sign_in_with_apple, method, *user_id, callback_object);
    } else {
      bridge.Call(live->sign_in_with_apple, method, callback_object);
    }
  } catch (const std::exception& e) {
    // The plug-in may answer during the call and the call may still throw afterwards; the caller
    // already has its answer then, so the exception is dropped.
    if (*answered) return;
    *answered = true;
    fail(e.what());
  }
}

void SignInWithAppleWrapper::SignIn(bool) {
  const auto stored = SavedData::GetString(APPLE_UUID_KEY, std::nullopt);
  // An empty text counts as no id, because SignOut and a failed login overwrite the key with one
  // instead of deleting it.
  if (stored && !stored->empty()) {
    CallPlugin("GetCredentialState", *stored, &OnCredentialState);
    return;
  }
  Login();
}

void SignInWithAppleWrapper::OnCredentialState(const Answer& answer) {
  // Without an identity token there is nothing to sign in to the back end with: a fresh login
  // gets one, so a stored id never locks the user out.
  if (answer.error || answer.state != kCredentialAuthorized || !answer.idToken || answer.idToken->empty()) {
    Login();
    return;
  }
  Log().Log("User info: Display name: " + answer.displayName);
  StartBackendSignIn(answer);
}

void SignInWithAppleWrapper::Login() {
  CallPlugin("Login", std::nullopt, [](const Answer& answer) {
    if (answer.error) {
      // Forgetting the id makes the next SignIn go straight to Login instead of asking for the
      // state of an old credential.
      SavedData::SetString(APPLE_UUID_KEY, "");
      SignInFailed();
      return;
    }
    SavedData::SetString(APPLE_UUID_KEY, answer.userId);
    StartBackendSignIn(answer);
  });
}

void SignInWithAppleWrapper::StartBackendSignIn(const Answer& user) {
  SignInWithAppleWrapper* live = instance.get();
  if (!live) {
    SignInFailed();
    return;
  }
  live->StartRoutine(BackendSignIn(user.idToken.value_or("")));
}

// Waits frame by frame until Authentication::device_id is set, since the form dereferences it. The
// token is taken by value because the routine goes on after the plug-in's answer is gone.
engine::Routine SignInWithAppleWrapper::BackendSignIn(std::string id_token) {
  while (!Authentication::device_id) co_await engine::WaitFrame{};
  BackendForm form;
  form.AddField("device_id_singular", *Authentication::device_id);
  form.AddField("token", id_token);
  form.AddField("deviceId", AuthenticationData::device_id());
  form.AddField("country", AppConfig::info ? AppConfig::info->country : std::string());
  // Joins an existing account to the Apple identity.
  const std::string pseudo_id = AuthenticationData::pseudo_id();
  if (!pseudo_id.empty()) form.AddField("anonymous_user_id", pseudo_id);
  // The identity token is a credential, so only its masked form goes to the log.
  Log().Log("SignInWithAppleWrapper: signing in with identity token " + MaskSecret(id_token));
  auto data = std::make_shared<std::optional<UserData>>();
  co_await PostSignInForm(std::move(form), AuthenticationConfig::apple_sign_in_url, data);
  if (!*data) {
    SignInFailed();
    co_return;
  }
  // The Apple identity token itself serves as the access token, and it is set before the success
  // callback runs.
  Authentication::SetAccessToken(id_token);
  Authentication::SignedInSuccessfullyCallback(MESSAGE_SIGNED_IN, *data);
}

void SignInWithAppleWrapper::SignOut() {
  SavedData::SetString(APPLE_UUID_KEY, "");
  Authentication::SignedOutSuccessfullyCallback(MESSAGE_SIGNED_OUT);
}

void SignInWithAppleWrapper::RequestToken(TokenCallback callback) {
  // Only RequestToken reads and sets this flag; a login started by SignIn neither blocks a request
  // nor is blocked by one.
  if (login_in_progress) return;
  login_in_progress = true;
  CallPlugin("Login", std::nullopt, [callback = std::move(callback)](const Answer& answer) {
    // Cleared before the callback runs, so the callback may itself request another token.
    // CallPlugin also reports its own failures through this lambda, so a missing plug-in does not
    // leave the flag set.
    login_in_progress = false;
    if (callback) callback(answer.error ? std::nullopt : answer.idToken);
  });
}

void SignInWithAppleWrapper::ResetForTests() {
  instance.reset();
  login_in_progress = false;
}

ENGINE_ON_STARTUP_RESET(&SignInWithAppleWrapper::ResetForTests);

}  // namespace Kestrova::Subscription::Account
