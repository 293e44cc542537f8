/*
 * Scans a text once from left to right, copying plain characters and replacing backslash escapes
 * by the characters they stand for, with numeric ones written as UTF-8. The helpers read
 * hexadecimal digits and report a short or bad run as -1, which the scan turns into the escape's
 * own text.
 */
#include "club/config/escape_sequences.h"

#include <cstdint>

#include "engine/text/utf8.h"

namespace Kestrova::Subscription::Config {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hexadecimal digits at `at`, or -1.
long HexAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  long value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = HexValue(text[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::string EscapeSequences::Resolve(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i++];
      continue;
    }
    const char c = text[i + 1];
    std::size_t used = 2;
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'e':
        out += '\x1B';
        break;
      case 'u': {
        long code = HexAt(text, i + 2, 4);
        if (code < 0) {
          out += "\\u";
          break;
        }
        used = 6;
        // A surrogate pair written as two escapes is one character.
        if (code >= 0xD800 && code <= 0xDBFF && i + 11 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u') {
          const long low = HexAt(text, i + 8, 4);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            used = 12;
          }
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
          out.append(text.substr(i, used));  // a lone surrogate is no character
        } else {
          engine::Utf8::Append(out, static_cast<char32_t>(code));
        }
        break;
      }
      case 'x': {
        const long code = HexAt(text, i + 2, 2);
        if (code < 0) {
          out += "\\x";
          break;
        }
        // The value is a code point, not a raw byte, so \xE9 becomes the two UTF-8 bytes of
        // U+00E9.
        engine::Utf8::Append(out, static_cast<char32_t>(code));
        used = 4;
        break;
      }
      case 'c': {
        const char letter = i + 2 < text.size() ? text[i + 2] : '\0';
        if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
          // The low five bits drop the letter's case: 'A' (0x41) and 'a' (0x61) both give 1.
          out += static_cast<char>((letter & 0x1F));
          used = 3;
        } else {
          out += "\\c";
        }
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int code = 0;
          std::size_t digits = 0;
          while (digits < 3 && i + 1 + digits < text.size() && text[i + 1 + digits] >= '0' &&
                 text[i + 1 + digits] <= '7') {
            code = code * 8 + (text[i + 1 + digits] - '0');
            ++digits;
          }
          // Three octal digits can exceed a byte, so the value is cut to eight bits: \101 gives
          // 65, while \777 gives 511 and is cut to 255.
          engine::Utf8::Append(out, static_cast<char32_t>(code & 0xFF));
          used = 1 + digits;
        } else {
          out += c;  // "\\" and any other escaped character: the character itself
        }
    }
    i += used;
  }
  return out;
}

}  // namespace Kestrova::Subscription::Config
