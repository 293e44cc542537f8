#pragma once

#include <functional>
#include <optional>
#include <string>

#include "club/account/silent_sign_in_data.h"
#include "club/account/user_data.h"
#include "core/utils/shared_event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Account {

// The club's sign-in facade: signs the user in and out with the provider of the platform the game
// is built for (Google on Android, Apple on iOS, Amazon in the Amazon store build), applies the
// back end's sign-in replies to the account state and re-validates a stored account after each
// club configuration download (the silent sign-in).
// It holds the current provider, which picks the credential fields of the back-end forms, the
// provider's access token and the device identifier of the tools bridge. One live copy survives
// scene loads; main thread (event handlers may be added and removed from any thread).
class Authentication : public engine::Component {
  ENGINE_CLASS(Authentication, engine::Component)

 public:
  static constexpr int AUTHENTICATED_NONE = 0;
  static constexpr int AUTHENTICATED_WITH_GOOGLE = 1;
  static constexpr int AUTHENTICATED_WITH_APPLE = 2;
  static constexpr int AUTHENTICATED_WITH_AMAZON = 5;
  static constexpr int AUTHENTICATED_WITH_ANONYMOUS = 8;

  static constexpr const char* EDITOR_SIGN_IN_MESSAGE = "Sign-in is not supported in the editor.";

  using OnRenewAccessTokenCallback = std::function<void(const std::optional<std::string>&)>;
  using Action = std::function<void()>;

  static engine::Handle<Authentication> instance;
  static int authentication_provider;
  static std::string access_token;
  // Known once the tools bridge has answered.
  static std::optional<std::string> device_id;
  static bool isInit;

  static Utils::SharedEvent<std::string, std::optional<UserData>> UserSignedInSuccessfully;
  static Utils::SharedEvent<std::string> UserSignedInFailed;
  static Utils::SharedEvent<std::string> UserSignedOutSuccessfully;
  static Utils::SharedEvent<std::string> UserSignedOutFailed;

  // Initialises the platform's sign-in once the club configuration has come from the server in
  // this run; once done, never again.
  static void Init();
  // Interactive sign-in with the platform's provider.
  static void SignIn();
  // Re-validates a stored account with the back end.
  static void SignInSilently();
  // Clears the account (unless called from init) and signs out of the platform's provider.
  static void SignOut(bool called_from_init);
  // A stored account exists: signed in with a pseudo id. Logs a summary (the pseudo id masked).
  static bool IsAllDataSet();
  static void SetAccessToken(const std::string& token) { access_token = token; }

  static void SignedInSuccessfullyCallback(const std::string& message, const std::optional<UserData>& data);
  // Only providers 1, 2 and 5 count; for any other value nothing happens.
  static void SignedInFailedCallback(int provider, const std::string& message);
  static void SignedOutSuccessfullyCallback(const std::string& message);
  static void SignedOutFailedCallback(const std::string& message);

  // After an interactive sign-in the platform's provider becomes current (Google on Android);
  // during a silent sign-in the anonymous one, since only the stored pseudo id is known then.
  static void UpdateAuthenticationProvider(bool silent_sign_in = false);

  // Runs the action of the platform the game is built for (an empty action does nothing).
  static void ExcecuteOnPlatform(const Action& android, const Action& apple, const Action& amazon,
                                 const Action& editor);

  static void SetSingularCustomUserId(const std::string& id);
  static void UnsetSingularCustomUserId();

  std::optional<std::string> GetDeviceID() const { return device_id; }
  void OnDeviceIdReceived(const std::optional<std::string>& id);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  static void OnSilentSignIn(const std::optional<SilentSignInData>& data);
  engine::Routine RequestDeviceIdWhenToolsExist();
};

}  // namespace Kestrova::Subscription::Account
