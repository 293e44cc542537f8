#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encoding of URI data.
class PercentEncoding {
 public:
  // Keeps ASCII letters, digits, "-", ".", "_" and "~"; every other byte (of the UTF-8 text)
  // becomes "%" plus two upper-case hexadecimal digits.
  static std::string EscapeDataString(std::string_view text);

  // Turns every "%" + two hexadecimal digits into its byte; anything else (a "+" included, and a
  // "%" not followed by two hexadecimal digits) stays as it is.
  static std::string UnescapeDataString(std::string_view text);

  // Escapes what may not stand in a URI path or query as it is (spaces, controls, non-ASCII bytes,
  // quotes, angle brackets and the like); "%XX" sequences already present stay.
  static std::string EscapeUriText(std::string_view text);
};

}  // namespace engine
