// The readers of the club back end's answers over arbitrary text: the reply records, the claims of
// a Google id token, and the masking of credentials for the log.

#include <string>
#include <vector>

#include "club/account/backend_reply.h"
#include "club/account/delete_user_data.h"
#include "club/account/google_id_token.h"
#include "club/account/secret_text.h"
#include "club/account/silent_sign_in_data.h"
#include "club/account/user_data.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace Kestrova::Subscription::Account;
  if (const auto reply = ReadBackendReply<UserData>(text)) {
    if (reply->pseudoId.size() > text.size()) __builtin_trap();
  }
  ReadBackendReply<SilentSignInData>(text);
  ReadBackendReply<DeleteUserData>(text);
  if (const auto token = GoogleIdToken::Parse(text)) {
    if (token->audience.size() + token->nonce.size() > text.size()) __builtin_trap();
  }
  const std::string masked = MaskSecret(text);
  const std::string ellipsis = "…";
  // A shown part of at most 4 bytes, and never all of the secret.
  if (!text.empty()) {
    if (masked.size() < ellipsis.size() ||
        masked.compare(masked.size() - ellipsis.size(), ellipsis.size(), ellipsis) != 0)
      __builtin_trap();
    const std::size_t shown = masked.size() - ellipsis.size();
    if (shown > 4 || shown >= text.size() || text.compare(0, shown, masked, 0, shown) != 0) __builtin_trap();
  } else if (!masked.empty()) {
    __builtin_trap();
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      R"({"status": "OK", "pseudoId": "pseudo-1", "isNewUser": true, "anonymousUser": 1, "emailAdded": null})",
      R"({"canLogin": true, "successfullyDeleted": "yes"})",
      "eyJhbGciOiJSUzI1NiJ9.eyJhdWQiOiJ4IiwiZXhwIjoxLCJub25jZSI6Im4ifQ.sig",
      "a.b.c",
      "é€😀x",
      "{\"status\":" + std::string(100000, '[') + "}",
  };
}
