/*
 * Writes each back-end reply as one log line that starts with its record's name and spells flags
 * as True or False.
 */
#include "club/account/delete_user_data.h"
#include "club/account/secret_text.h"
#include "club/account/silent_sign_in_data.h"
#include "club/account/user_data.h"
#include "engine/engine.h"
#include "engine/log.h"

// The log lines of the back-end replies.
namespace Kestrova::Subscription::Account {

namespace {

// Returns string literals, so the pointer stays valid after the call.
const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void UserData::print() const {
  // The id goes through MaskSecret because it is a credential. The leading std::string turns the
  // chain of + into text concatenation.
  engine::GetLog().Log(std::string("UserData::Status:") + status + ", PseudoId: " + MaskSecret(pseudoId) +
                       ", Is new user: " + Bool(isNewUser) + ", Anonymous user: " + Bool(anonymousUser) +
                       ", Email added: " + Bool(emailAdded));
}

void SilentSignInData::print() const {
  engine::GetLog().Log(std::string("SilentSignInData::Status:") + status + ", Can login: " + Bool(canLogin) +
                       ", Anonymous user: " + Bool(anonymousUser) + ", Email added: " + Bool(emailAdded));
}

void DeleteUserData::print() const {
  engine::GetLog().Log(std::string("DeleteUserData::Status:") + status +
                       ", Successfully deleted: " + Bool(successfullyDeleted));
}

}  // namespace Kestrova::Subscription::Account
