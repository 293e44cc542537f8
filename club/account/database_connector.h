#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "club/account/backend_form.h"
#include "club/account/silent_sign_in_data.h"
#include "core/utils/shared_event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Account {

// The client of the club back end's account functions: the silent sign-in, the account deletions
// and the feedback e-mail, each one form post polled once per frame, and the common form fields
// that identify the device and the account under the current provider. At most one silent
// sign-in and one deletion run at a time (later ones wait their turn); a feedback request made
// while one runs is dropped. One live copy survives scene loads and runs every request; main
// thread.
class DatabaseConnector : public engine::Component {
  ENGINE_CLASS(DatabaseConnector, engine::Component)

 public:
  using OnSignInSilentlyResponse = std::function<void(const std::optional<SilentSignInData>&)>;
  using ResultCallback = std::function<void(bool)>;

  static engine::Handle<DatabaseConnector> instance;
  static bool sign_in_silently_is_being_executed;
  static bool delete_account_is_being_executed;
  static bool add_email_is_being_executed;
  // Raised on every assignment of SilentSignInRunning.
  static Utils::SharedEvent<bool> OnSilentSignInRunningValueChanged;

  static bool SilentSignInRunning() { return sign_in_silently_is_being_executed; }
  static void SetSilentSignInRunning(bool value);

  // The two texts are not sent: the form carries the common fields.
  static void SignInSilently(const std::string& pseudo_id, const std::string& device_id,
                             OnSignInSilentlyResponse callback);
  static void DeleteGoogleAccount(const std::string& access_token, ResultCallback callback);
  static void DeleteAppleAccount(const std::string& identity_token, ResultCallback callback);
  static void DeleteAmazonAccount(const std::string& access_token, ResultCallback callback);
  static void AddFeedbackEmail(const std::string& email, ResultCallback callback);

  // Appends the common form fields, waiting (once per frame) for the configuration's country, the
  // device identifier and a running Google token renewal.
  static engine::Routine AddAuthenticationParams(std::shared_ptr<BackendForm> form);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  static DatabaseConnector* Live(const char* operation);
  static void DeleteAccount(const std::string& url, std::shared_ptr<BackendForm> form, ResultCallback callback);
  engine::Routine SignInSilentlyRoutine(OnSignInSilentlyResponse callback);
  engine::Routine DeleteAccountRoutine(std::string url, std::shared_ptr<BackendForm> form, ResultCallback callback);
  engine::Routine AddFeedbackEmailRoutine(std::string email, ResultCallback callback);
};

}  // namespace Kestrova::Subscription::Account
