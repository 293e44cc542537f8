/*
 * Obtains Google access tokens in two steps and turns one into a club sign-in. PluginSignIn gets
 * an auth code from the native plug-in and checks the answer; TokenExchange trades the code for an
 * access token at the back end. SignInRoutine and RequestToken go through TokenRequest, which uses
 * the interactive method, while RenewAccessToken, started by OnFrame when its timer runs out, uses
 * the silent one. The routines pass results through shared optionals that stay empty on failure.
 * Init has to come first, since the token routines and SignOut test initialized.
 */
#include "club/account/google_sign_in_wrapper.h"

#include <openssl/rand.h>

#include <cctype>
#include <mutex>

#include "club/account/authentication.h"
#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/account/backend_form.h"
#include "club/account/backend_sign_in.h"
#include "club/account/google_id_token.h"
#include "club/account/secret_text.h"
#include "club/account/user_data.h"
#include "core/app_config.h"
#include "core/utils/time_utils.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova::Subscription::Account {

ENGINE_REGISTER_COMPONENT(GoogleSignInWrapper);

engine::Handle<GoogleSignInWrapper> GoogleSignInWrapper::instance;
engine::NativeObjectRef GoogleSignInWrapper::configuration;
bool GoogleSignInWrapper::initialized = false;
double GoogleSignInWrapper::renew_access_token_timer = 0;
bool GoogleSignInWrapper::is_renewing_access_token = false;
bool GoogleSignInWrapper::is_generating_token = false;
std::set<std::string> GoogleSignInWrapper::used_auth_codes_;

// One plug-in sign-in waiting for its answer. The plug-in answers on any thread through the
// listener, which holds the attempt weakly: an answer for an attempt that has ended is dropped,
// and only the first answer of an attempt counts.
struct GoogleSignInAttempt {
  enum class Outcome { User, NoUser, Faulted, Cancelled };

  // Set before the listener is created and not changed afterwards, so it is read without the lock.
  std::string nonce;

  void Finish(Outcome outcome, std::string auth_code = {}, std::string id_token = {}) {
    // The test and the writes share one lock, so two answers arriving together cannot mix, such as
    // the outcome of one with the auth code of the other.
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    finished_ = true;
    outcome_ = outcome;
    auth_code_ = std::move(auth_code);
    id_token_ = std::move(id_token);
  }
  // Taking the lock also makes what Finish wrote visible to the thread that sees true. Later
  // Finish calls change nothing, which is why the accessors below need no lock.
  bool finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
  }
  // After finished().
  Outcome outcome() const { return outcome_; }
  const std::string& auth_code() const { return auth_code_; }
  const std::string& id_token() const { return id_token_; }

 private:
  mutable std::mutex mutex_;
  bool finished_ = false;
  Outcome outcome_ = Outcome::NoUser;
  std::string auth_code_;
  std::string id_token_;
};

namespace {

engine::Logger& Log() { return engine::GetLog(); }

// 128 random bits as hexadecimal text; none when the random source fails.
std::optional<std::string> NewNonce() {
  unsigned char bytes[16];
  // RAND_bytes reports success with 1 and nothing else.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    // The high half of the byte comes first: 0x3F becomes "3f", and 16 bytes give 32 characters.
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0xF]);
  }
  return text;
}

// Why the answer of a finished attempt is no login; empty when it is one.
std::string LoginCheckFailure(const GoogleSignInAttempt& attempt, const std::set<std::string>& used_codes) {
  switch (attempt.outcome()) {
    case GoogleSignInAttempt::Outcome::Faulted:
      return "the sign-in failed";
    case GoogleSignInAttempt::Outcome::Cancelled:
      return "the sign-in was cancelled";
    case GoogleSignInAttempt::Outcome::NoUser:
      return "no user";
    case GoogleSignInAttempt::Outcome::User:
      break;
  }
  if (attempt.auth_code().empty()) return "no auth code";
  if (used_codes.count(attempt.auth_code())) return "the auth code was used before";
  const auto token = GoogleIdToken::Parse(attempt.id_token());
  if (!token) return "no readable id token";
  // The nonce ties the token to this attempt; a token issued for an earlier request carries a
  // different one.
  if (token->nonce != attempt.nonce) return "the id token answers another request";
  // An empty client id setting refuses every token; without this test a token with an empty
  // audience would match it.
  if (AuthenticationConfig::google_api_web_client_id.empty() ||
      token->audience != AuthenticationConfig::google_api_web_client_id)
    return "the id token is for another client";
  // A token that expires exactly now is refused, as 1000 > 1000 is false. The negated form also
  // refuses a value that cannot be ordered, such as NaN.
  if (!(token->expires_at > engine::Engine::Current().clock().UtcNow().ToUnixSeconds()))
    return "the id token has expired";
  return {};
}

}  // namespace

void GoogleSignInWrapper::OnCreate() {
  if (instance && instance.get() != this) {
    engine::Remove(&object());
    return;
  }
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<GoogleSignInWrapper>();
}

void GoogleSignInWrapper::OnRemoved() {
  // A duplicate that removes itself in OnCreate must not take the live copy's handle with it.
  if (instance.get() == this) instance.reset();
}

GoogleSignInWrapper* GoogleSignInWrapper::Live(const char* operation) {
  GoogleSignInWrapper* live = instance.get();
  if (!live) Log().Warning(std::string("GoogleSignInWrapper.") + operation + ": no live component");
  return live;
}

void GoogleSignInWrapper::Init() {
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  try {
    configuration = bridge.NewObject(kConfigurationClass);
    if (configuration) {
      configuration->SetField("webClientId", AuthenticationConfig::google_api_web_client_id);
      configuration->SetField("requestEmail", true);
      // Both this and the auth code are needed later: LoginCheckFailure reads the id token, and
      // TokenExchange sends the code.
      configuration->SetField("requestIdToken", true);
      configuration->SetField("requestAuthCode", true);
      configuration->SetField("useGameSignIn", false);
      bridge.CallStatic(kPluginClass, "setConfiguration", configuration);
    }
  } catch (const std::exception& e) {
    Log().Error(std::string("GoogleSignInWrapper::Init: ") + e.what());
  }
  renew_access_token_timer = 0;
  is_renewing_access_token = false;
  // Set even when the configuration step failed; PluginSignIn looks for the plug-in class itself
  // each time a sign-in is made.
  initialized = true;
}

void GoogleSignInWrapper::SignIn(bool) {
  GoogleSignInWrapper* live = Live("SignIn");
  if (!live) {
    Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_GOOGLE, ERROR_NO_ACCESS_TOKEN);
    return;
  }
  live->StartRoutine(live->SignInRoutine());
}

void GoogleSignInWrapper::RequestToken(TokenCallback callback) {
  GoogleSignInWrapper* live = Live("RequestToken");
  if (!live) {
    if (callback) callback(std::nullopt);
    return;
  }
  // The lambda captures nothing on purpose. Its parameters are kept in the routine's own frame,
  // whereas captures would live in the temporary lambda, which is gone by the time the routine
  // resumes.
  live->StartRoutine([](GoogleSignInWrapper* self, TokenCallback done) -> engine::Routine {
    auto token = std::make_shared<std::optional<std::string>>();
    co_await self->TokenRequest(token);
    if (done) done(*token);
  }(live, std::move(callback)));
}

void GoogleSignInWrapper::SignOut() {
  if (!initialized) {
    Authentication::SignedOutFailedCallback(ERROR_NOT_INITIALIZED);
    return;
  }
  // The timer restarts so that time counted for this account does not shorten the first renewal
  // interval of the next one.
  renew_access_token_timer = 0;
  is_renewing_access_token = false;
  // A plug-in that throws does not stop the sign-out: the error is logged and the success callback
  // still follows.
  try {
    engine::Engine::Current().nativeBridge().CallStatic(kPluginClass, "signOut");
  } catch (const std::exception& e) {
    Log().Warning(std::string("GoogleSignInWrapper::SignOut: ") + e.what());
  }
  Authentication::SignedOutSuccessfullyCallback(MESSAGE_SIGNED_OUT);
}

// Ignores outer white space and wants "OK" as a whole word in capitals: " OK: done" passes, while
// "OKAY", "OK2" and "ok" do not.
bool GoogleSignInWrapper::IsStatusOk(const std::string& status) {
  std::size_t begin = 0;
  while (begin < status.size() && std::isspace(static_cast<unsigned char>(status[begin]))) ++begin;
  std::size_t end = status.size();
  while (end > begin && std::isspace(static_cast<unsigned char>(status[end - 1]))) --end;
  if (end - begin < 2 || status.compare(begin, 2, "OK") != 0) return false;
  // The third character is read only when the trimmed text is longer than two, so the index stays
  // inside it.
  return end - begin == 2 || !std::isalnum(static_cast<unsigned char>(status[begin + 2]));
}

engine::Routine GoogleSignInWrapper::PluginSignIn(std::string method,
                                                  std::shared_ptr<std::optional<std::string>> auth_code) {
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  const bool interactive = method == "signIn";
  const auto nonce = NewNonce();
  // A missing nonce ends the attempt just as a missing plug-in does, since the answer could not be
  // matched to this request without one.
  if (!bridge.FindClass(kPluginClass) || !nonce) {
    Log().Warning("GoogleSignInWrapper::" + method + ": the Google Sign-In plug-in is not available");
    co_return;
  }
  auto attempt = std::make_shared<GoogleSignInAttempt>();
  attempt->nonce = *nonce;
  // The routine holds the only lasting strong reference. When it ends, the attempt goes too, and a
  // late answer finds nothing to lock.
  std::weak_ptr<GoogleSignInAttempt> weak = attempt;
  auto listener = bridge.CreateProxy(kListenerInterface);
  // Argument 0 is taken as the auth code and argument 2 as the id token; argument 1 is not used.
  listener->On("onSignedIn", [weak](const engine::NativeArgs& args) {
    if (auto live = weak.lock())
      live->Finish(GoogleSignInAttempt::Outcome::User, engine::NativeArg<std::string>(args, 0),
                   engine::NativeArg<std::string>(args, 2));
    return engine::NativeValue{};
  });
  // Builds one handler for each outcome that carries no data, so the three listeners below differ
  // only in the value they report.
  const auto finish_with = [weak](GoogleSignInAttempt::Outcome outcome) {
    return [weak, outcome](const engine::NativeArgs&) {
      if (auto live = weak.lock()) live->Finish(outcome);
      return engine::NativeValue{};
    };
  };
  listener->On("onNoUser", finish_with(GoogleSignInAttempt::Outcome::NoUser));
  listener->On("onFailed", finish_with(GoogleSignInAttempt::Outcome::Faulted));
  listener->On("onCancelled", finish_with(GoogleSignInAttempt::Outcome::Cancelled));
  try {
    // Called after all four handlers are in place, because the answer may come from another thread
    // before this call returns.
    bridge.CallStatic(kPluginClass, method, *nonce, listener);
  } catch (const std::exception& e) {
    // A failed sign-in the user asked for is logged as an error; a failed silent renewal is only a
    // warning.
    if (interactive) {
      Log().Error(std::string("GoogleSignInWrapper::Login: ") + e.what());
    } else {
      Log().Warning(std::string("GoogleSignInWrapper::SignInSilently: ") + e.what());
    }
    co_return;
  }
  while (!attempt->finished()) co_await engine::WaitFrame{};
  const std::string failure = LoginCheckFailure(*attempt, used_auth_codes_);
  if (!failure.empty()) {
    Log().Warning("GoogleSignInWrapper::" + method + ": no login (" + failure + ")");
    co_return;
  }
  // Recorded before the code is handed on, so it counts as used even if the exchange that follows
  // fails.
  used_auth_codes_.insert(attempt->auth_code());
  *auth_code = attempt->auth_code();
}

engine::Routine GoogleSignInWrapper::TokenRequest(std::shared_ptr<std::optional<std::string>> token) {
  if (!initialized) co_return;
  auto auth_code = std::make_shared<std::optional<std::string>>();
  co_await PluginSignIn("signIn", auth_code);
  // PluginSignIn has already logged the reason, so the empty token is the whole answer here.
  if (!*auth_code) co_return;
  co_await TokenExchange(**auth_code, token);
}

engine::Routine GoogleSignInWrapper::TokenExchange(std::string auth_code,
                                                   std::shared_ptr<std::optional<std::string>> token) {
  // Holds OnFrame back from starting a renewal during this exchange. On the way through OnFrame
  // the flag is already set; on the way through TokenRequest it is not.
  is_renewing_access_token = true;
  BackendForm form;
  form.AddField("code", auth_code);
  form.AddField("project_id", AuthenticationConfig::google_api_project_id);
  form.AddField("deviceId", AuthenticationData::device_id());
  const auto request = form.Send(AuthenticationConfig::google_api_refresh_access_token_url);
  while (!request->isDone()) co_await engine::WaitFrame{};
  const std::string body = request->text();
  // The body as a whole is the token, not JSON, so an empty one counts as a failure even with a
  // good status.
  if (BackendForm::Succeeded(*request) && !body.empty()) {
    // Stored before the renewal flag is cleared below, so code that waits for the flag reads the
    // new token.
    Authentication::SetAccessToken(body);
    Log().Log("GoogleSignInWrapper: access token " + MaskSecret(body));
    *token = body;
  } else {
    Log().Warning("GoogleSignInWrapper: refreshGoogleToken gave no token (status " +
                  std::to_string(request->responseCode()) + ")");
  }
  // The timer restarts after a failure as well, which puts the next renewal a full timeout away
  // instead of in the next frame.
  renew_access_token_timer = 0;
  is_renewing_access_token = false;
}

engine::Routine GoogleSignInWrapper::SignInRoutine() {
  auto token = std::make_shared<std::optional<std::string>>();
  co_await TokenRequest(token);
  // A cancelled sign-in, a refused answer and a failed exchange all arrive here as an empty token
  // and share one error.
  if (!*token) {
    Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_GOOGLE, ERROR_NO_ACCESS_TOKEN);
    co_return;
  }
  while (!Authentication::device_id) co_await engine::WaitFrame{};
  BackendForm form;
  form.AddField("device_id_singular", *Authentication::device_id);
  form.AddField("token", **token);
  form.AddField("project_id", AuthenticationConfig::google_api_project_id);
  form.AddField("deviceId", AuthenticationData::device_id());
  // This form does not wait for the configuration: until it is loaded, the country is sent as an
  // empty text.
  form.AddField("country", AppConfig::info ? AppConfig::info->country : std::string());
  auto data = std::make_shared<std::optional<UserData>>();
  co_await PostSignInForm(std::move(form), AuthenticationConfig::google_api_sign_in_url, data);
  // A reply that names an account is not enough; its status must read OK too.
  if (!*data || !IsStatusOk((*data)->status)) {
    Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_GOOGLE, ERROR_SIGN_IN);
    co_return;
  }
  Authentication::SignedInSuccessfullyCallback(MESSAGE_SIGNED_IN, *data);
}

void GoogleSignInWrapper::OnFrame() {
  if (instance.get() != this || Authentication::authentication_provider != Authentication::AUTHENTICATED_WITH_GOOGLE)
    return;
  if (renew_access_token_timer > AuthenticationConfig::renew_access_token_timeout && !is_renewing_access_token) {
    // Set here because the renewal may spend many frames waiting for the plug-in before
    // TokenExchange sets it. Until then each frame would find the timer still over the limit and
    // start another renewal.
    is_renewing_access_token = true;
    StartRoutine(RenewAccessToken(nullptr));
  }
  renew_access_token_timer += Utils::TimeUtils::capped_unscaled_delta_time();
}

// Closes a renewal that did not get as far as TokenExchange, which would otherwise clear the
// renewal flag and restart the timer. Without that, OnFrame would either never renew again or try
// again at once.
void GoogleSignInWrapper::EndRenewalWithoutToken(const TokenCallback& callback) {
  if (callback) callback(std::nullopt);
  is_generating_token = false;
  is_renewing_access_token = false;
  renew_access_token_timer = 0;
}

engine::Routine GoogleSignInWrapper::RenewAccessToken(TokenCallback callback) {
  if (!initialized || Authentication::authentication_provider != Authentication::AUTHENTICATED_WITH_GOOGLE) {
    EndRenewalWithoutToken(callback);
    co_return;
  }
  while (is_generating_token) co_await engine::WaitFrame{};
  // Claimed directly after the loop with no wait in between, so renewals use the plug-in one at a
  // time.
  is_generating_token = true;
  auto auth_code = std::make_shared<std::optional<std::string>>();
  co_await PluginSignIn("signInSilently", auth_code);
  if (!*auth_code) {
    EndRenewalWithoutToken(callback);
    co_return;
  }
  auto token = std::make_shared<std::optional<std::string>>();
  co_await TokenExchange(**auth_code, token);
  if (callback) callback(*token);
  // TokenExchange has already reset the timer and the renewal flag, so only this one is left to
  // release.
  is_generating_token = false;
}

void GoogleSignInWrapper::ResetForTests() {
  instance.reset();
  configuration.reset();
  initialized = false;
  renew_access_token_timer = 0;
  is_renewing_access_token = false;
  is_generating_token = false;
  // The used codes are forgotten too, so a test may answer with the same code as the test before
  // it.
  used_auth_codes_.clear();
}

ENGINE_ON_STARTUP_RESET(&GoogleSignInWrapper::ResetForTests);

}  // namespace Kestrova::Subscription::Account
