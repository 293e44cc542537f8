/*
 * Runs one sign-in post as a routine and fills the shared reply last, so an awaiting caller finds
 * it either complete or untouched.
 */
#include "club/account/backend_sign_in.h"

#include "club/account/backend_reply.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::Subscription::Account {

// The parameters are taken by value: the routine lives across frames, and a reference could dangle
// after the first wait.
engine::Routine PostSignInForm(BackendForm form, std::string url, std::shared_ptr<std::optional<UserData>> reply) {
  const auto request = form.Send(url);
  while (!request->isDone()) co_await engine::WaitFrame{};
  if (!BackendForm::Succeeded(*request)) {
    engine::GetLog().Warning("PostSignInForm: the sign-in request failed (status " +
                             std::to_string(request->responseCode()) + ")");
    co_return;
  }
  auto data = ReadBackendReply<UserData>(request->text());
  if (!data || data->pseudoId.empty()) {
    engine::GetLog().Warning("PostSignInForm: the sign-in reply names no account");
    co_return;
  }
  *reply = std::move(data);
}

}  // namespace Kestrova::Subscription::Account
