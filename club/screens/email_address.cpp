#include "club/screens/email_address.h"

#include <cstdint>
#include <vector>

namespace Kestrova::Subscription::UI {

namespace {

struct CodePoint {
  std::uint32_t value;
  std::size_t begin;  // byte offset
};

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<CodePoint> Decode(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    std::uint32_t value = byte;
    if (byte >= 0xC0 && byte < 0xF8) {
      length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      value = byte & (0x3F >> (length - 1));
      bool ok = i + length <= text.size();
      for (std::size_t k = 1; ok && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        ok = (next & 0xC0) == 0x80;
        value = (value << 6) | (next & 0x3F);
      }
      if (!ok) {
        length = 1;
        value = byte;
      }
    }
    out.push_back({value, i});
    i += length;
  }
  return out;
}

bool LineTerminator(std::uint32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// White space as a regular expression's \s sees it.
bool Space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool RunCharacter(std::uint32_t c) {
  switch (c) {
    case '<':
    case '>':
    case '(':
    case ')':
    case '[':
    case ']':
    case '\\':
    case '.':
    case ',':
    case ';':
    case ':':
    case '@':
    case '"':
      return false;
    default:
      return !Space(c);
  }
}

bool Digit(std::uint32_t c) { return c >= '0' && c <= '9'; }
bool Letter(std::uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool LabelCharacter(std::uint32_t c) { return Letter(c) || Digit(c) || c == '-'; }

using Span = std::vector<CodePoint>;

// Runs separated by single dots, none empty.
bool DottedLocal(const Span& s, std::size_t begin, std::size_t end) {
  if (begin == end) return false;
  bool inRun = false;
  for (std::size_t i = begin; i < end; ++i) {
    if (s[i].value == '.') {
      if (!inRun) return false;
      inRun = false;
    } else if (RunCharacter(s[i].value)) {
      inRun = true;
    } else {
      return false;
    }
  }
  return inRun;
}

// A double quote, one or more characters on one line, a double quote.
bool QuotedLocal(const Span& s, std::size_t begin, std::size_t end) {
  if (end - begin < 3 || s[begin].value != '"' || s[end - 1].value != '"') return false;
  for (std::size_t i = begin + 1; i + 1 < end; ++i)
    if (LineTerminator(s[i].value)) return false;
  return true;
}

// "[" d.d.d.d "]" with one to three digits per part.
bool BracketedAddress(const Span& s, std::size_t begin, std::size_t end) {
  if (end - begin < 2 || s[begin].value != '[' || s[end - 1].value != ']') return false;
  int parts = 1;
  int digits = 0;
  for (std::size_t i = begin + 1; i + 1 < end; ++i) {
    if (Digit(s[i].value)) {
      if (++digits > 3) return false;
    } else if (s[i].value == '.') {
      if (digits == 0 || ++parts > 4) return false;
      digits = 0;
    } else {
      return false;
    }
  }
  return parts == 4 && digits > 0;
}

// Labels each followed by a dot, then a last label of two or more letters.
bool DomainName(const Span& s, std::size_t begin, std::size_t end) {
  std::size_t labels = 0;
  std::size_t length = 0;
  bool lettersOnly = true;
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t c = s[i].value;
    if (c == '.') {
      if (length == 0) return false;
      ++labels;
      length = 0;
      lettersOnly = true;
    } else if (LabelCharacter(c)) {
      ++length;
      lettersOnly = lettersOnly && Letter(c);
    } else {
      return false;
    }
  }
  return labels >= 1 && length >= 2 && lettersOnly;
}

bool Domain(const Span& s, std::size_t begin, std::size_t end) {
  return BracketedAddress(s, begin, end) || DomainName(s, begin, end);
}

}  // namespace

bool EmailAddress::IsValid(std::string_view text) {
  if (text.size() > kMaxLength * 4) return false;
  const Span s = Decode(text);
  if (s.size() > kMaxLength) return false;
  // A dotted local part holds no "@", so only the first one can end it; a quoted one may end at
  // any "@" that follows a closing quote.
  bool first = true;
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (s[at].value != '@') continue;
    if (first && DottedLocal(s, 0, at) && Domain(s, at + 1, s.size())) return true;
    first = false;
    if (QuotedLocal(s, 0, at) && Domain(s, at + 1, s.size())) return true;
  }
  return false;
}

}  // namespace Kestrova::Subscription::UI
