#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Account {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_DELETE_USER_DATA_FIELDS(F) \
  F(std::string, status, {})                             \
  F(bool, successfullyDeleted, false)

// The back end's reply to an account deletion.
struct DeleteUserData {
  KESTROVA_CONFIG_RECORD(DeleteUserData, KESTROVA_SUBSCRIPTION_DELETE_USER_DATA_FIELDS)

  // "DeleteUserData::Status:{status}, Successfully deleted: {True|False}".
  void print() const;
};

}  // namespace Kestrova::Subscription::Account
