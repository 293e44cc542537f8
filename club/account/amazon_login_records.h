#pragma once

#include <string>

#include "core/config/config_record.h"

// The JSON records the native Amazon login wrapper answers with (members matched by name; a
// member the answer lacks keeps its default).
namespace Kestrova::Subscription::Amazon {

#define KESTROVA_AMAZON_USER_FIELDS(F) \
  F(std::string, email, {})            \
  F(std::string, user_id, {})          \
  F(std::string, user_name, {})

// The signed-in Amazon user.
struct User {
  KESTROVA_CONFIG_RECORD(User, KESTROVA_AMAZON_USER_FIELDS)

  std::string ToString() const;
};

#define KESTROVA_AMAZON_AUTHORIZATION_RESULT_FIELDS(F) \
  F(std::string, access_token, {})                     \
  F(User, user, {})

// A login that succeeded. It has no text form: the access token is a credential.
struct AuthorizationResult {
  KESTROVA_CONFIG_RECORD(AuthorizationResult, KESTROVA_AMAZON_AUTHORIZATION_RESULT_FIELDS)
};

#define KESTROVA_AMAZON_AUTH_CANCELLATION_FIELDS(F) F(std::string, description, {})

// The user cancelled the login.
struct AuthCancellation {
  KESTROVA_CONFIG_RECORD(AuthCancellation, KESTROVA_AMAZON_AUTH_CANCELLATION_FIELDS)

  std::string ToString() const;
};

#define KESTROVA_AMAZON_AUTH_ERROR_FIELDS(F) \
  F(std::string, error_type, {})             \
  F(std::string, error_category, {})

// A login or logout that failed.
struct AuthError {
  KESTROVA_CONFIG_RECORD(AuthError, KESTROVA_AMAZON_AUTH_ERROR_FIELDS)

  std::string ToString() const;
};

}  // namespace Kestrova::Subscription::Amazon
