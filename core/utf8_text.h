#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestrova {

// UTF-8 helpers of the stored texts.
class Utf8Text {
 public:
  // Appends `bytes` with every malformed sequence replaced by U+FFFD.
  static void AppendSanitized(std::string_view bytes, std::string& out);
  static std::string Sanitized(std::string_view bytes);
  // Length in UTF-16 units of a valid UTF-8 text.
  static std::size_t Utf16Length(std::string_view text);
  // The text as UTF-16 little-endian bytes without byte-order mark; malformed UTF-8 becomes U+FFFD.
  static std::string ToUtf16LE(std::string_view text);
  // Appends the text as the contents of a JSON string: quote, backslash and control characters
  // escaped, malformed UTF-8 replaced by U+FFFD, so that the result is always valid JSON.
  static void AppendJsonEscaped(std::string_view text, std::string& out);
};

}  // namespace Kestrova
