#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Account {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_SILENT_SIGN_IN_DATA_FIELDS(F) \
  F(std::string, status, {})                                \
  F(bool, canLogin, false)                                  \
  F(bool, anonymousUser, false)                             \
  F(bool, emailAdded, false)

// The back end's reply to a silent sign-in: whether the stored account may stay signed in, and
// its flags.
struct SilentSignInData {
  KESTROVA_CONFIG_RECORD(SilentSignInData, KESTROVA_SUBSCRIPTION_SILENT_SIGN_IN_DATA_FIELDS)

  // Writes the members to the log as one line.
  void print() const;
};

}  // namespace Kestrova::Subscription::Account
