#pragma once

#include <optional>
#include <string>

namespace Kestrova::Subscription::Account {

// The claims of a Google id token ("header.payload.signature", the payload Base64url JSON) that the
// sign-in checks: for whom it was issued, until when, and the nonce of the request it answers.
struct GoogleIdToken {
  std::string audience;
  double expires_at = 0;  // Unix seconds
  std::string nonce;

  // None when the text is no token or lacks one of the three claims.
  static std::optional<GoogleIdToken> Parse(const std::string& token);
};

}  // namespace Kestrova::Subscription::Account
