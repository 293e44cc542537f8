/*
 * Cuts out the text between the token's first two dots, decodes it and takes three claims from the
 * resulting JSON object. A failure at any step gives none, so a caller never gets a half-filled
 * token.
 */
#include "club/account/google_id_token.h"

#include <cstdint>

#include "engine/outside_json.h"

namespace Kestrova::Subscription::Account {

namespace {

// Maps a character to its six-bit value, for example 'b' to 27 and '0' to 52; -1 marks a character
// outside the alphabet.
int Base64UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Unpadded Base64url; none on any other character.
std::optional<std::string> DecodeBase64Url(const std::string& text) {
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const int value = Base64UrlValue(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    // Count is the number of bits not yet written out. For "TQ" the values 19 and 16 make 1232
    // with 12 bits; shifting right by 4 gives 77, the letter M, and the 4 bits left over are
    // dropped.
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

}  // namespace

std::optional<GoogleIdToken> GoogleIdToken::Parse(const std::string& token) {
  const std::size_t first = token.find('.');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = token.find('.', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const auto payload = DecodeBase64Url(token.substr(first + 1, second - first - 1));
  if (!payload) return std::nullopt;
  const auto json = engine::OutsideJson::Parse(*payload);
  if (!json || !json->is_object()) return std::nullopt;
  const auto aud = json->find("aud");
  const auto exp = json->find("exp");
  const auto nonce = json->find("nonce");
  // The types are checked before get is called, so an expiry written as text, such as "1700",
  // gives none.
  if (aud == json->end() || !aud->is_string() || exp == json->end() || !exp->is_number() || nonce == json->end() ||
      !nonce->is_string())
    return std::nullopt;
  return GoogleIdToken{aud->get<std::string>(), exp->get<double>(), nonce->get<std::string>()};
}

}  // namespace Kestrova::Subscription::Account
