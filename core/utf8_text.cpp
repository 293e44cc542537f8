/*
 * Checks and converts UTF-8 by walking the bytes from the front. SequenceLength judges each
 * position, and a result of 0 makes its callers write U+FFFD and move on one byte, so every scan
 * ends. Utf16Length alone skips that check and relies on valid input.
 */
#include "core/utf8_text.h"

#include <cstdint>

namespace Kestrova {

namespace {

// Length of the well-formed sequence starting at `i`, or 0.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
  const auto b = static_cast<std::uint8_t>(bytes[i]);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to 0,
  // which is below 0x80, and is refused.
  std::uint32_t min = 0;
  if ((b & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  std::uint32_t code = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<std::uint8_t>(bytes[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  // Surrogate code points are refused too, as in ED A0 80, which decodes to 0xD800.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";

}  // namespace

void Utf8Text::AppendSanitized(std::string_view bytes, std::string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is skipped, so valid text right after a broken sequence survives: E2 82 41
      // gives two replacements and then "A".
      ++i;
    } else {
      out.append(bytes.data() + i, length);
      i += length;
    }
  }
}

std::string Utf8Text::Sanitized(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendSanitized(bytes, out);
  return out;
}

// For U+0041, U+20AC and U+1F600 in a row the count is 1 + 1 + 2 = 4.
std::size_t Utf8Text::Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if ((c & 0xC0) != 0x80) ++units;    // a lead byte starts one unit
    if ((c & 0xF8) == 0xF0) ++units;    // four-byte sequences take a surrogate pair
  }
  return units;
}

std::string Utf8Text::ToUtf16LE(std::string_view text) {
  std::string out;
  // Two output bytes per input byte is the upper bound, reached by ASCII, by malformed bytes and
  // never exceeded by longer sequences.
  out.reserve(text.size() * 2);
  const auto unit = [&out](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      unit(0xFFFD);
      ++i;
      continue;
    }
    // A single byte needs its own mask, because 0x7F >> 1 would cut "A" (0x41) down to 0x01.
    std::uint32_t code = static_cast<std::uint8_t>(text[i]) & (length == 1 ? 0x7F : 0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    // Code points past 16 bits are split into a surrogate pair: U+1F600 leaves 0xF600, giving
    // 0xD83D and then 0xDE00.
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
    i += length;
  }
  return out;
}

void Utf8Text::AppendJsonEscaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain ASCII goes over in one run.
    std::size_t run = i;
    while (run < text.size()) {
      const auto r = static_cast<std::uint8_t>(text[run]);
      if (r < 0x20 || r >= 0x80 || r == '"' || r == '\\') break;
      ++run;
    }
    if (run > i) {
      out.append(text.data() + i, run - i);
      i = run;
      // The run may have reached the end, and the read below needs a byte at i.
      if (i == text.size()) break;
    }
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = SequenceLength(text, i);
      if (length == 0) {
        out += kReplacement;
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
}

}  // namespace Kestrova
