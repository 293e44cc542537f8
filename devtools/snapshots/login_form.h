#pragma once

#include <optional>
#include <string>

#include "devtools/snapshots/game_snapshot_controller.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// The snapshot server's login over an online Saved Data tab. Both inputs and the info line are
// emptied each time the form is shown or hidden; the password input shows asterisks, and neither
// the password nor the user name is ever logged.
class LoginForm : public engine::Component {
  ENGINE_CLASS(LoginForm, engine::Component)

 public:
  using Message = SavedDataManager::GameSnapshotController::Message;
  // How long "Authenticated successfully." stays before the form hides.
  static constexpr float kHideDelaySeconds = 0.5f;

  // A login answered "success" (the tab then lists the server's snapshots).
  engine::CallbackList<> LoggedInEvent;

  engine::Handle<engine::InputField> username_input;
  engine::Handle<engine::InputField> password_input;
  engine::Handle<engine::Button> login_button;
  engine::Handle<engine::Text> info_message;

  static void Describe(engine::ComponentBuilder<LoginForm>& d);

  // Makes the form visible, then shows the message (when given) in the info line.
  void Show(const std::optional<Message>& message = std::nullopt);
  // Logs in with the two inputs' texts (fire-and-forget).
  void OnSubmitForm();
  // True when neither text is absent, empty or only white space.
  static bool ValidateInput(const std::optional<std::string>& username, const std::optional<std::string>& password);
  void SetInfoText(const std::string& text, Message::Type type);
  void SetInfoText(const Message& message);
  void ResetInputFields();
  void ResetInfoText();
  // The controller's not-authenticated event: the form comes back with the message.
  void OnNotAuthenticatedAction(const Message& message);

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnRemoved() override;

 private:
  engine::Routine Submit(std::string username, std::string password);
  // Both inputs and the info line emptied, the line white.
  void Clear();
  int loginListener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
