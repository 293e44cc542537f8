#pragma once

#include <memory>
#include <optional>
#include <string>

#include "club/account/backend_form.h"
#include "club/account/user_data.h"
#include "engine/routine.h"

namespace Kestrova::Subscription::Account {

// Posts a provider's sign-in form to `url`, checking once per frame until the transfer ends, and
// leaves the reply in `reply`: none when the request failed, its body is no `UserData`, or the
// reply names no account (an empty `pseudoId`), since a sign-in without an account id is none.
// The provider flows run it on their own component.
engine::Routine PostSignInForm(BackendForm form, std::string url, std::shared_ptr<std::optional<UserData>> reply);

}  // namespace Kestrova::Subscription::Account
