/*
 * Shortens a credential to a short prefix and an ellipsis.
 */
#include "club/account/secret_text.h"

#include <algorithm>

namespace Kestrova::Subscription::Account {

std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return {};
  // Half the size stays below it, so secret[shown] is in range: 6 bytes show 3.
  std::size_t shown = std::min<std::size_t>(4, secret.size() / 2);
  // Never cut a UTF-8 sequence.
  while (shown > 0 && (static_cast<unsigned char>(secret[shown]) & 0xC0) == 0x80) --shown;
  return std::string(secret.substr(0, shown)) + "…";
}

}  // namespace Kestrova::Subscription::Account
