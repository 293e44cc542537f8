#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_FIREBASE_ENDPOINTS_FIELDS(F)          \
  F(std::optional<std::string>, refresh_google_token, std::nullopt) \
  F(std::optional<std::string>, sign_in_with_google, std::nullopt)  \
  F(std::optional<std::string>, delete_google_user, std::nullopt)   \
  F(std::optional<std::string>, sign_in_with_apple, std::nullopt)   \
  F(std::optional<std::string>, delete_apple_user, std::nullopt)    \
  F(std::optional<std::string>, sign_in_with_amazon, std::nullopt)  \
  F(std::optional<std::string>, delete_amazon_user, std::nullopt)   \
  F(std::optional<std::string>, silent_sign_in, std::nullopt)       \
  F(std::optional<std::string>, add_feedback_email, std::nullopt)

// The club back end's function addresses; a member the document leaves out has no value.
struct FirebaseEndpoints {
  KESTROVA_CONFIG_RECORD(FirebaseEndpoints, KESTROVA_SUBSCRIPTION_FIREBASE_ENDPOINTS_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
