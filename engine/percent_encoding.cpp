/*
 * Converts text to and from percent-encoded form one byte at a time, so a multi-byte UTF-8
 * character becomes several escapes. The two escaping methods share AppendEscaped and differ in
 * which bytes they let through. Decoding and EscapeUriText both rely on HexValue, whose -1 marks a
 * character that is no hexadecimal digit.
 */
#include "engine/percent_encoding.h"

namespace engine {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// The high four bits pick the first digit and the low four the second: a space, 0x20, becomes
// "%20".
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

}  // namespace

std::string PercentEncoding::EscapeDataString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string PercentEncoding::UnescapeDataString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound lets a sequence end on the last byte: "%41" has size 3 and gives "A", while "%4"
    // stays as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        // Steps over both digits, so a decoded byte is not decoded again: "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string PercentEncoding::EscapeUriText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Copies only the "%"; the digits follow as ordinary characters. Escaping a result again
    // therefore changes nothing, while a lone "%" becomes "%25".
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += text[i];
      continue;
    }
    const bool escape = c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' ||
                        c == '^' || c == '`' || c == '{' || c == '|' || c == '}' || c == '%';
    if (escape) {
      AppendEscaped(out, c);
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace engine
