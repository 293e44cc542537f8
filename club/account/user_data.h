#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Account {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_USER_DATA_FIELDS(F) \
  F(std::string, status, {})                      \
  F(std::string, pseudoId, {})                    \
  F(bool, isNewUser, false)                       \
  F(bool, anonymousUser, false)                   \
  F(bool, emailAdded, false)

// The back end's reply to a sign-in: its result, the account's pseudonymous id and the account's
// flags (`isNewUser` is only logged).
struct UserData {
  KESTROVA_CONFIG_RECORD(UserData, KESTROVA_SUBSCRIPTION_USER_DATA_FIELDS)

  // Writes the members to the log as one line; the pseudo id masked.
  void print() const;
};

}  // namespace Kestrova::Subscription::Account
