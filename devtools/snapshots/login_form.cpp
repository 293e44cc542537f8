/*
 * Runs a login panel: a button click reaches OnSubmitForm, which copies both inputs into the
 * Submit routine, and Submit checks them, asks GameSnapshotController to authenticate and reports
 * each stage in the info line. A success reply raises LoggedInEvent and, after a short wait, hides
 * the panel if a session token exists. Enabling and disabling both run Clear, so a message written
 * before activation would be lost, and Show therefore activates the object before it sets the
 * text.
 */
#include "devtools/snapshots/login_form.h"

#include <algorithm>

#include "devtools/snapshots/create_snapshot_popup.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(LoginForm);

using SavedDataManager::GameSnapshotController;
using ResponseCodes = GameSnapshotController::ResponseCodes;

void LoginForm::Describe(engine::ComponentBuilder<LoginForm>& d) {
  d.Field("username_input", &LoginForm::username_input)
      .Field("password_input", &LoginForm::password_input)
      .Field("login_button", &LoginForm::login_button)
      .Field("info_message", &LoginForm::info_message)
      .Method("OnSubmitForm", &LoginForm::OnSubmitForm);
}

void LoginForm::OnCreate() {
  // The returned id is kept for OnRemoved. The lambda captures this, so a button that outlives the
  // form must not keep the listener.
  if (engine::Button* button = login_button.get())
    loginListener_ = button->onClick.AddListener([this] { OnSubmitForm(); });
}

void LoginForm::OnRemoved() {
  if (engine::Button* button = login_button.get()) button->onClick.RemoveListener(loginListener_);
}

void LoginForm::OnEnabled() { Clear(); }

void LoginForm::OnDisabled() { Clear(); }

void LoginForm::Clear() {
  ResetInputFields();
  ResetInfoText();
  // ResetInfoText empties only the text, so the colour of the last message is undone here.
  if (engine::Text* text = info_message.get()) text->color = engine::Color::White();
}

void LoginForm::Show(const std::optional<Message>& message) {
  // Shown first: becoming visible empties the info line.
  object().SetActive(true);
  if (message) SetInfoText(*message);
}

void LoginForm::OnNotAuthenticatedAction(const Message& message) { Show(message); }

bool LoginForm::ValidateInput(const std::optional<std::string>& username, const std::optional<std::string>& password) {
  // An absent text fails before it is dereferenced. Trimming serves this test alone: " ann "
  // passes, and Submit sends it with its spaces.
  auto filled = [](const std::optional<std::string>& text) {
    return text && !CreateSnapshotPopup::Trimmed(*text).empty();
  };
  return filled(username) && filled(password);
}

void LoginForm::SetInfoText(const std::string& text, Message::Type type) { SetInfoText(Message{text, type}); }

void LoginForm::SetInfoText(const Message& message) {
  engine::Text* text = info_message.get();
  if (!text) return;
  text->color = message.GetTextColor();
  text->SetText(message.text);
}

void LoginForm::ResetInputFields() {
  if (engine::InputField* field = password_input.get()) field->SetTextWithoutNotify("");
  if (engine::InputField* field = username_input.get()) field->SetTextWithoutNotify("");
}

void LoginForm::ResetInfoText() {
  if (engine::Text* text = info_message.get()) text->SetText("");
}

void LoginForm::OnSubmitForm() {
  engine::InputField* user = username_input.get();
  engine::InputField* password = password_input.get();
  if (!isActiveAndEnabled()) return;
  // A missing input field is submitted as an empty string, which Submit then turns down with its
  // "cannot be empty" message.
  StartRoutine(Submit(user ? user->text() : std::string(), password ? password->text() : std::string()));
}

// The texts are taken by value because the routine can outlive the temporaries that OnSubmitForm
// passes in.
engine::Routine LoginForm::Submit(std::string username, std::string password) {
  SetInfoText("Authenticating...", Message::Type::Info);
  if (!ValidateInput(username, password)) {
    SetInfoText("Username/password cannot be empty.", Message::Type::Error);
    co_return;
  }
  auto task = GameSnapshotController::Authenticate(username, password);
  // The texts are not needed any more; nothing keeps the password past the request.
  std::fill(password.begin(), password.end(), '\0');
  password.clear();
  // A named wait: a temporary one in a co_await is destroyed twice by this compiler.
  const engine::WaitUntil done{[task] { return task.IsDone(); }};
  // A task that has already finished needs no suspension, so its reply is handled straight away.
  if (!task.IsDone()) co_await done;
  const auto reply = task.ResultOr(std::nullopt);
  if (!reply) {
    SetInfoText("Failed communicating with server.", Message::Type::Error);
    co_return;
  }
  // An absent status looks like an empty one after value_or, so both comparisons below also
  // require reply->status. A reply without a status ends in the unhandled branch.
  const std::string status = reply->status.value_or("");
  if (reply->status && status == ResponseCodes::STATUS_SUCCESS) {
    SetInfoText("Authenticated successfully.", Message::Type::Success);
    // Raised before the wait: the token is tested only after it, so a session dropped in the
    // meantime keeps the form open.
    LoggedInEvent.Raise();
    co_await engine::WaitSecondsRealtime{kHideDelaySeconds};
    // A "success" that started no session leaves the form up, with what the listing said.
    if (GameSnapshotController::HasSessionToken()) object().SetActive(false);
    co_return;
  }
  if (reply->status && status == ResponseCodes::STATUS_FAILED) {
    SetInfoText("Authentication failed.", Message::Type::Error);
    // Only a refused login empties the inputs here; after a communication failure or an unhandled
    // reply the typed texts stay for another try.
    ResetInputFields();
    co_return;
  }
  SetInfoText("Unhandled response from server.", Message::Type::Error);
  engine::Engine::Current().log().Warning("Unhandled login response with status: " + status);
}

}  // namespace Kestrova::Utils::Debug::Console
