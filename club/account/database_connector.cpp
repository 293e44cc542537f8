/*
 * Runs the account requests as routines on the one live component and hands their results to
 * callbacks. A public call finds the component through Live and starts a routine, which claims its
 * running flag, posts, polls, clears the flag and then reports. The silent sign-in and the
 * feedback e-mail take the common fields from AddAuthenticationParams, while a deletion sends just
 * the fields its caller put in the form. The flags are static and outlive a routine that is cut
 * short, so OnRemoved has to clear them.
 */
#include "club/account/database_connector.h"

#include "club/account/authentication.h"
#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/account/backend_reply.h"
#include "club/account/delete_user_data.h"
#include "club/account/google_sign_in_wrapper.h"
#include "core/app_config.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova::Subscription::Account {

ENGINE_REGISTER_COMPONENT(DatabaseConnector);

engine::Handle<DatabaseConnector> DatabaseConnector::instance;
bool DatabaseConnector::sign_in_silently_is_being_executed = false;
bool DatabaseConnector::delete_account_is_being_executed = false;
bool DatabaseConnector::add_email_is_being_executed = false;
Utils::SharedEvent<bool> DatabaseConnector::OnSilentSignInRunningValueChanged{
    "DatabaseConnector.OnSilentSignInRunningValueChanged"};

namespace {

engine::Logger& Log() { return engine::GetLog(); }

}  // namespace

void DatabaseConnector::OnCreate() {
  // A second copy removes its own object and leaves instance alone, so requests keep running on
  // the first one.
  if (instance && instance.get() != this) {
    engine::Remove(&object());
    return;
  }
  // The object leaves its parent first, so that it does not depend on an object that a scene load
  // may remove.
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<DatabaseConnector>();
}

void DatabaseConnector::OnRemoved() {
  // A removed duplicate stops here; otherwise it would clear the flags of requests the live copy
  // is still running.
  if (instance.get() != this) return;
  instance.reset();
  // The request routines end with their component.
  sign_in_silently_is_being_executed = false;
  // A flag left true would block its requests for good: DeleteAccountRoutine would wait for ever,
  // and AddFeedbackEmailRoutine would drop each new call.
  delete_account_is_being_executed = false;
  add_email_is_being_executed = false;
}

DatabaseConnector* DatabaseConnector::Live(const char* operation) {
  DatabaseConnector* live = instance.get();
  if (!live) Log().Warning(std::string("DatabaseConnector.") + operation + ": no live component; nothing is sent");
  return live;
}

void DatabaseConnector::SetSilentSignInRunning(bool value) {
  // The value is stored before the event is raised, so a handler that asks SilentSignInRunning
  // gets the new one.
  sign_in_silently_is_being_executed = value;
  OnSilentSignInRunningValueChanged.Invoke(value);
}

engine::Routine DatabaseConnector::AddAuthenticationParams(std::shared_ptr<BackendForm> form) {
  while (!AppConfig::info || AppConfig::info->country.empty()) co_await engine::WaitFrame{};
  const std::string pseudo_id = AuthenticationData::pseudo_id();
  form->AddField("deviceId", AuthenticationData::device_id());
  // This takes the int overload of AddField, so the provider is sent as a decimal number.
  form->AddField("auth_provider", Authentication::authentication_provider);
  form->AddField("country", AppConfig::info->country);
  form->AddField("platform", AppConfig::platform_name);
  while (!Authentication::device_id) co_await engine::WaitFrame{};
  form->AddField("device_id_singular", *Authentication::device_id);
  switch (Authentication::authentication_provider) {
    case Authentication::AUTHENTICATED_WITH_GOOGLE:
      while (GoogleSignInWrapper::IsRenewingAccessToken()) co_await engine::WaitFrame{};
      // Read only after the renewal has ended, because TokenExchange replaces the stored token
      // while the renewal flag is still set.
      form->AddField("token", Authentication::access_token);
      form->AddField("project_id", AuthenticationConfig::google_api_project_id);
      break;
    case Authentication::AUTHENTICATED_WITH_APPLE:
    case Authentication::AUTHENTICATED_WITH_AMAZON:
      form->AddField("token", Authentication::access_token);
      break;
    case Authentication::AUTHENTICATED_WITH_ANONYMOUS:
      form->AddField("pseudoId", pseudo_id);
      break;
    // For other providers the common fields are all that is sent.
    default:
      break;
  }
}

void DatabaseConnector::SignInSilently(const std::string&, const std::string&, OnSignInSilentlyResponse callback) {
  DatabaseConnector* live = Live("SignInSilently");
  if (!live) {
    // Without a component the callback runs at once, before SignInSilently returns, so the caller
    // still gets an answer.
    if (callback) callback(std::nullopt);
    return;
  }
  live->StartRoutine(live->SignInSilentlyRoutine(std::move(callback)));
}

engine::Routine DatabaseConnector::SignInSilentlyRoutine(OnSignInSilentlyResponse callback) {
  while (SilentSignInRunning()) co_await engine::WaitFrame{};
  // No wait lies between the loop's last test and this assignment. Of two routines waiting for
  // their turn, the first to resume claims the flag and the other sees true and waits on.
  SetSilentSignInRunning(true);
  auto form = std::make_shared<BackendForm>();
  co_await AddAuthenticationParams(form);
  const auto request = form->Send(AuthenticationConfig::db_connector_silent_sign_in);
  while (!request->isDone()) co_await engine::WaitFrame{};
  // Cleared before the callback runs, so a silent sign-in started from the callback finds the way
  // free.
  SetSilentSignInRunning(false);
  // Stays empty both when the request fails and when the reply cannot be read; the callback cannot
  // tell the two apart, only the log can.
  std::optional<SilentSignInData> data;
  if (BackendForm::Succeeded(*request)) {
    data = ReadBackendReply<SilentSignInData>(request->text());
    if (!data) Log().Warning("SilentSignIn error:\nthe reply is no SilentSignInData");
  } else {
    Log().Warning("SilentSignIn error:\n" + request->text());
  }
  if (callback) callback(data);
}

void DatabaseConnector::DeleteGoogleAccount(const std::string& access_token, ResultCallback callback) {
  auto form = std::make_shared<BackendForm>();
  form->AddField("token", access_token);
  // Google's deletion names the project as well; the Apple and Amazon forms carry the token alone.
  form->AddField("project_id", AuthenticationConfig::google_api_project_id);
  DeleteAccount(AuthenticationConfig::google_delete_account_url, std::move(form), std::move(callback));
}

void DatabaseConnector::DeleteAppleAccount(const std::string& identity_token, ResultCallback callback) {
  auto form = std::make_shared<BackendForm>();
  form->AddField("token", identity_token);
  DeleteAccount(AuthenticationConfig::apple_delete_account_url, std::move(form), std::move(callback));
}

void DatabaseConnector::DeleteAmazonAccount(const std::string& access_token, ResultCallback callback) {
  auto form = std::make_shared<BackendForm>();
  form->AddField("token", access_token);
  DeleteAccount(AuthenticationConfig::amazon_delete_account_url, std::move(form), std::move(callback));
}

void DatabaseConnector::DeleteAccount(const std::string& url, std::shared_ptr<BackendForm> form,
                                      ResultCallback callback) {
  DatabaseConnector* live = Live("DeleteAccount");
  if (!live) {
    if (callback) callback(false);
    return;
  }
  live->StartRoutine(live->DeleteAccountRoutine(url, std::move(form), std::move(callback)));
}

// Takes the address by value and shares the form, since both must outlive the DeleteAccount call
// that started the routine.
engine::Routine DatabaseConnector::DeleteAccountRoutine(std::string url, std::shared_ptr<BackendForm> form,
                                                        ResultCallback callback) {
  while (delete_account_is_being_executed) co_await engine::WaitFrame{};
  delete_account_is_being_executed = true;
  const auto request = form->Send(url);
  while (!request->isDone()) co_await engine::WaitFrame{};
  delete_account_is_being_executed = false;
  bool deleted = false;
  if (BackendForm::Succeeded(*request)) {
    if (const auto data = ReadBackendReply<DeleteUserData>(request->text())) {
      data->print();
      // A good status alone is not a deletion: a 200 reply whose successfullyDeleted is false, or
      // is missing and keeps its default, reports false.
      deleted = data->successfullyDeleted;
    } else {
      Log().Warning("DeleteAccount error:\nthe reply is no DeleteUserData");
    }
  } else {
    Log().Warning("DeleteAccount error:\n" + request->text());
  }
  if (callback) callback(deleted);
}

void DatabaseConnector::AddFeedbackEmail(const std::string& email, ResultCallback callback) {
  DatabaseConnector* live = Live("AddFeedbackEmail");
  if (!live) {
    if (callback) callback(false);
    return;
  }
  live->StartRoutine(live->AddFeedbackEmailRoutine(email, std::move(callback)));
}

engine::Routine DatabaseConnector::AddFeedbackEmailRoutine(std::string email, ResultCallback callback) {
  // Unlike the other two request routines this one does not queue: a second call ends here and its
  // callback is not called.
  if (add_email_is_being_executed) co_return;
  // Claimed before AddAuthenticationParams, whose waits can last many frames, so that a call made
  // during those waits is dropped too.
  add_email_is_being_executed = true;
  auto form = std::make_shared<BackendForm>();
  form->AddField("emailToAdd", email);
  co_await AddAuthenticationParams(form);
  const auto request = form->Send(AuthenticationConfig::db_connector_add_feedback_email);
  while (!request->isDone()) co_await engine::WaitFrame{};
  add_email_is_being_executed = false;
  if (BackendForm::Succeeded(*request)) {
    // The status decides alone here; the body of a successful reply is not read.
    if (callback) callback(true);
    co_return;
  }
  Log().Warning("AddFeedbackEmailAsync error:\n" + request->text());
  if (callback) callback(false);
}

void DatabaseConnector::ResetForTests() {
  instance.reset();
  sign_in_silently_is_being_executed = false;
  delete_account_is_being_executed = false;
  add_email_is_being_executed = false;
  OnSilentSignInRunningValueChanged.Clear();
}

ENGINE_ON_STARTUP_RESET(&DatabaseConnector::ResetForTests);

}  // namespace Kestrova::Subscription::Account
