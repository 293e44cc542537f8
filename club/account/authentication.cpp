/*
 * Picks the sign-in provider by platform and keeps the account state in step with the answers. The
 * frame methods call Init until the club configuration has come from the server. SignIn goes
 * through ExcecuteOnPlatform to a provider's wrapper, and the SignedIn and SignedOut callbacks
 * take the outcome, adjust the state where needed and raise the shared events. SignInSilently
 * instead asks the back end about the stored pseudo id, and OnSilentSignIn applies the reply. The
 * provider, token and device id are static, so they do not depend on which component is live.
 */
#include "club/account/authentication.h"

#include "ads/singular_wrapper.h"
#include "club/account/authentication_data.h"
#include "club/account/database_connector.h"
#include "club/account/google_sign_in_wrapper.h"
#include "club/account/login_with_amazon_wrapper.h"
#include "club/account/secret_text.h"
#include "club/account/sign_in_with_apple_wrapper.h"
#include "club/config/subscription_data_config.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/ui/is_amazon_condition.h"
#include "club/ui/is_android_condition.h"
#include "club/ui/is_editor_condition.h"
#include "club/ui/is_ios_condition.h"
#include "core/tools/ovik_tools.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

namespace Kestrova::Subscription::Account {

ENGINE_REGISTER_COMPONENT(Authentication);

engine::Handle<Authentication> Authentication::instance;
int Authentication::authentication_provider = Authentication::AUTHENTICATED_NONE;
std::string Authentication::access_token;
std::optional<std::string> Authentication::device_id;
bool Authentication::isInit = false;
Utils::SharedEvent<std::string, std::optional<UserData>> Authentication::UserSignedInSuccessfully{
    "Authentication.UserSignedInSuccessfully"};
Utils::SharedEvent<std::string> Authentication::UserSignedInFailed{"Authentication.UserSignedInFailed"};
Utils::SharedEvent<std::string> Authentication::UserSignedOutSuccessfully{"Authentication.UserSignedOutSuccessfully"};
Utils::SharedEvent<std::string> Authentication::UserSignedOutFailed{"Authentication.UserSignedOutFailed"};

namespace {

engine::Logger& Log() { return engine::GetLog(); }

// While the tools bridge is missing the device identifier is asked for once it exists.
constexpr float TOOLS_WAIT_SECONDS = 0.1f;

}  // namespace

void Authentication::OnCreate() {
  if (instance && instance.get() != this) {
    // A second copy takes its whole scene object with it and returns before the routine starts, so
    // it never replaces the device id handler.
    engine::Remove(&object());
    return;
  }
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<Authentication>();
  StartRoutine(RequestDeviceIdWhenToolsExist());
}

void Authentication::OnRemoved() {
  if (instance.get() == this) instance.reset();
}

// Looks for the tools bridge every 0.1 seconds of real time; if the bridge already exists, the
// request goes out without a wait.
engine::Routine Authentication::RequestDeviceIdWhenToolsExist() {
  while (!Tools::OvikTools::instance) co_await engine::WaitSecondsRealtime{TOOLS_WAIT_SECONDS};
  engine::Handle<Authentication> self = HandleAs<Authentication>();
  // Holds a handle instead of this, because the answer may come after the component is gone; get()
  // then gives null and the answer is dropped. The handler is set before the request so that an
  // immediate answer is not missed.
  Tools::OvikTools::onReceivedDeviceAppSetId = [self](const std::optional<std::string>& id) {
    if (Authentication* live = self.get()) live->OnDeviceIdReceived(id);
  };
  Tools::OvikTools::instance->RequestDeviceId();
}

void Authentication::OnDeviceIdReceived(const std::optional<std::string>& id) {
  if (!id) {
    // The forms keep waiting for an identifier.
    Log().Warning("Authentication.OnDeviceIdReceived: the tools bridge answered no device id");
    return;
  }
  Log().Log("Device ID: " + *id);
  device_id = *id;
}

void Authentication::OnFirstFrame() { Init(); }

void Authentication::OnFrame() {
  // The configuration may arrive on any later frame, so Init is tried until it has run once.
  if (!isInit) Init();
}

void Authentication::Init() {
  if (isInit || !Config::SubscriptionDataConfig::isLoadedFromServer) return;
  Log().Log("Init Authentication");
  // Set before the wrapper starts, so a wrapper that throws is not started again on every frame.
  isInit = true;
  ExcecuteOnPlatform([] { GoogleSignInWrapper::Init(); }, nullptr, [] { LoginWithAmazonWrapper::Init(); }, nullptr);
}

void Authentication::ExcecuteOnPlatform(const Action& android, const Action& apple, const Action& amazon,
                                        const Action& editor) {
  // The first condition that holds wins. The editor comes before every platform, and Amazon before
  // Android, so a build for which both hold gets the Amazon action. The pointer refers to the
  // caller's arguments, which live until this call returns.
  const Action* chosen = nullptr;
  if (UI::IsEditorCondition::GetValue()) {
    chosen = &editor;
  } else if (UI::IsIOSCondition::GetValue()) {
    chosen = &apple;
  } else if (UI::IsAmazonCondition::GetValue()) {
    chosen = &amazon;
  } else if (UI::IsAndroidCondition::GetValue()) {
    chosen = &android;
  }
  // No matching platform and an empty action end the same way: nothing runs.
  if (chosen && *chosen) (*chosen)();
}

void Authentication::SignIn() {
  ExcecuteOnPlatform([] { GoogleSignInWrapper::SignIn(false); },
                     [] {
                       Log().Log("Try sign in");
                       SignInWithAppleWrapper::SignIn(false);
                     },
                     [] { LoginWithAmazonWrapper::SignIn(false); },
                     // The screen waiting for an answer gets one; the Google row stands for the
                     // store build's provider.
                     [] { SignedInFailedCallback(AUTHENTICATED_WITH_GOOGLE, EDITOR_SIGN_IN_MESSAGE); });
}

bool Authentication::IsAllDataSet() {
  const bool signed_in = AuthenticationData::signed_in();
  const std::string pseudo_id = AuthenticationData::pseudo_id();
  Log().Log(std::string("Authentication.IsAllDataSet: signed_in: ") + (signed_in ? "True" : "False") + ", pseudo_id: " +
            MaskSecret(pseudo_id) + ", anonymous_user: " + (AuthenticationData::anonymous_user() ? "True" : "False") +
            ", email_added: " + (AuthenticationData::email_added() ? "True" : "False"));
  // The anonymous and email flags are logged but do not count. Signed in with an empty pseudo id
  // gives false, as there is nothing to send to the back end.
  return signed_in && !pseudo_id.empty();
}

void Authentication::SignInSilently() {
  if (!IsAllDataSet()) return;
  UpdateAuthenticationProvider(true);
  // Passing true keeps the provider just set and the stored pseudo id. With false, the request
  // below would send an empty id.
  SignOut(true);
  DatabaseConnector::SignInSilently(AuthenticationData::pseudo_id(), AuthenticationData::device_id(), &OnSilentSignIn);
}

void Authentication::OnSilentSignIn(const std::optional<SilentSignInData>& data) {
  // No reply is not a refusal. The stored account stays, so a later silent sign-in can still pass
  // IsAllDataSet; only the current provider is dropped.
  if (!data) {
    authentication_provider = AUTHENTICATED_NONE;
    return;
  }
  data->print();
  // The back end refused the account, so it is wiped. IsAllDataSet is false from then on, and
  // further silent sign-ins stop at once until the user signs in again.
  if (!data->canLogin) {
    UnsetSingularCustomUserId();
    AuthenticationData::SetPseudoId("");
    AuthenticationData::SetSignedIn(false);
    AuthenticationData::SetAnonymousUser(false);
    AuthenticationData::SetEmailAdded(false);
    authentication_provider = AUTHENTICATED_NONE;
    return;
  }
  if (!AuthenticationData::signed_in()) {
    // Signed out while the request ran.
    authentication_provider = AUTHENTICATED_NONE;
    return;
  }
  SetSingularCustomUserId(AuthenticationData::pseudo_id());
  // Set again because the provider may have changed while the request ran, for example to none
  // after a failed interactive sign-in.
  UpdateAuthenticationProvider(true);
  AuthenticationData::SetAnonymousUser(data->anonymousUser);
  AuthenticationData::SetEmailAdded(data->emailAdded);
}

void Authentication::SignOut(bool called_from_init) {
  // The stored account is cleared at once, without waiting for the provider, so it stays cleared
  // even if the provider's sign-out fails.
  if (!called_from_init) {
    AuthenticationData::SetPseudoId("");
    AuthenticationData::SetSignedIn(false);
    authentication_provider = AUTHENTICATED_NONE;
  }
  ExcecuteOnPlatform([] { GoogleSignInWrapper::SignOut(); }, [] { SignInWithAppleWrapper::SignOut(); },
                     [] { LoginWithAmazonWrapper::SignOut(); }, nullptr);
}

void Authentication::SignedInSuccessfullyCallback(const std::string& message, const std::optional<UserData>& data) {
  Config::SubscriptionFirebaseAnalytics::SignInSuccess();
  if (data) {
    data->print();
    SetSingularCustomUserId(data->pseudoId);
    AuthenticationData::SetPseudoId(data->pseudoId);
    AuthenticationData::SetAnonymousUser(data->anonymousUser);
    AuthenticationData::SetEmailAdded(data->emailAdded);
  }
  // Set with or without data; when the reply carries none, the pseudo id stored earlier stays in
  // place.
  AuthenticationData::SetSignedIn(true);
  UpdateAuthenticationProvider();
  // Raised last, so handlers already see the new account and provider.
  UserSignedInSuccessfully.Invoke(message, data);
}

void Authentication::SignedInFailedCallback(int provider, const std::string& message) {
  if (provider != AUTHENTICATED_WITH_GOOGLE && provider != AUTHENTICATED_WITH_APPLE &&
      provider != AUTHENTICATED_WITH_AMAZON)
    return;
  Config::SubscriptionFirebaseAnalytics::SignInFailed();
  // Only the provider is reset. A stored pseudo id and the signed-in flag survive a failed
  // attempt.
  authentication_provider = AUTHENTICATED_NONE;
  UserSignedInFailed.Invoke(message);
  Log().Log(message);
}

void Authentication::SignedOutSuccessfullyCallback(const std::string& message) {
  // The stored account is not touched here, since SignOut(false) has cleared it beforehand. After
  // SignOut(true) it remains, and OnSilentSignIn sets the Singular id again once the account is
  // confirmed.
  UnsetSingularCustomUserId();
  UserSignedOutSuccessfully.Invoke(message);
}

void Authentication::SignedOutFailedCallback(const std::string& message) { UserSignedOutFailed.Invoke(message); }

void Authentication::UpdateAuthenticationProvider(bool silent_sign_in) {
  if (silent_sign_in) {
    authentication_provider = AUTHENTICATED_WITH_ANONYMOUS;
    return;
  }
  // Stays none where no action runs, as in the editor; an Amazon build ends with 5. Capturing the
  // local by reference works because ExcecuteOnPlatform runs the action before it returns.
  int provider = AUTHENTICATED_NONE;
  ExcecuteOnPlatform([&provider] { provider = AUTHENTICATED_WITH_GOOGLE; },
                     [&provider] { provider = AUTHENTICATED_WITH_APPLE; },
                     [&provider] { provider = AUTHENTICATED_WITH_AMAZON; }, nullptr);
  authentication_provider = provider;
}

namespace {

void CallSingular(const char* method, const std::optional<std::string>& id) {
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  // Without the Singular class the call is skipped. A native failure is only logged, so tracking
  // cannot stop a sign-in or sign-out.
  if (!bridge.FindClass(SingularWrapper::kSdkClass)) return;
  try {
    // nullopt selects the call without an argument; an empty string is still passed on as an id.
    if (id) {
      bridge.CallStatic(SingularWrapper::kSdkClass, method, *id);
    } else {
      bridge.CallStatic(SingularWrapper::kSdkClass, method);
    }
  } catch (const std::exception& e) {
    Log().Warning(std::string("Authentication.") + method + ": " + e.what());
  }
}

}  // namespace

void Authentication::SetSingularCustomUserId(const std::string& id) { CallSingular("setCustomUserId", id); }

void Authentication::UnsetSingularCustomUserId() { CallSingular("unsetCustomUserId", std::nullopt); }

void Authentication::ResetForTests() {
  // Only the handle is dropped, and the component itself is not removed. With isInit false again,
  // Init can run once more, and clearing the events removes their handlers.
  instance.reset();
  authentication_provider = AUTHENTICATED_NONE;
  access_token.clear();
  device_id.reset();
  isInit = false;
  UserSignedInSuccessfully.Clear();
  UserSignedInFailed.Clear();
  UserSignedOutSuccessfully.Clear();
  UserSignedOutFailed.Clear();
}

ENGINE_ON_STARTUP_RESET(&Authentication::ResetForTests);

}  // namespace Kestrova::Subscription::Account
