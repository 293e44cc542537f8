/*
 * Parses numbers written in a culture's style in two stages: Scanner checks the text against the
 * culture's symbols and the allowed styles and collects plain ASCII digits, then its callers build
 * the value. ParseWhole accumulates whole numbers under a range check. TryParseDouble first tries
 * the words for NaN and infinity, then rewrites the digits as a plain literal for std::from_chars.
 * Failure is a false result with an optional error text, and the caller's value is written only on
 * success.
 */
#include "engine/number_parser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// UTF-8 byte sequences, compared as whole strings because the scanner moves through the text byte
// by byte.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

// Space and the control characters from tab to carriage return, whatever the C locale; a no-break
// space does not count.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Folds ASCII letters only. Other bytes must be equal, so accented letters in a culture's symbol
// are case-sensitive.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The pieces of a number text, in plain ASCII.
struct Scanned {
  bool negative = false;
  std::string integer_digits;
  // Empty both without a separator and with no digit after it, so "5." and "5" scan alike.
  std::string fraction_digits;
  bool exponent_negative = false;
  std::string exponent_digits;
};

class Scanner {
 public:
  Scanner(std::string_view text, const NumberFormatInfo& format, NumberStyles styles)
      : text_(text), format_(format), styles_(styles) {}

  // Succeeds only if the whole text is consumed. Digits are appended to `out`, so it must start
  // out empty, and after a failure it may be partly filled and must not be used.
  bool Scan(Scanned& out) {
    const bool parentheses = HasStyle(styles_, NumberStyles::AllowParentheses);
    const bool currency = HasStyle(styles_, NumberStyles::AllowCurrencySymbol);
    if (HasStyle(styles_, NumberStyles::AllowLeadingWhite)) SkipWhite();

    int sign = 0;
    bool open_paren = false;
    bool currency_seen = false;
    // Takes the sign and the currency symbol in either order, "-$5" or "$-5" where "$" is the
    // symbol, but each at most once. White space between them ends the loop.
    for (;;) {
      if (sign == 0 && HasStyle(styles_, NumberStyles::AllowLeadingSign) && MatchSign(sign)) continue;
      if (!open_paren && sign == 0 && parentheses && Match("(")) {
        open_paren = true;
        continue;
      }
      if (!currency_seen && currency && Match(format_.currency_symbol)) {
        currency_seen = true;
        continue;
      }
      break;
    }

    const bool thousands = HasStyle(styles_, NumberStyles::AllowThousands);
    // A group separator may stand anywhere after the first digit, as group sizes are not checked:
    // with "," as separator "1,2,34" reads as 1234. The decimal separator is tested first, for the
    // case that both are the same text.
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c >= '0' && c <= '9') {
        out.integer_digits += c;
        ++pos_;
      } else if (thousands && !out.integer_digits.empty() && !IsDecimalHere() && MatchGroup()) {
        // separator skipped
      } else {
        break;
      }
    }
    bool had_point = false;
    if (HasStyle(styles_, NumberStyles::AllowDecimalPoint) && Match(format_.decimal_separator)) {
      had_point = true;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') out.fraction_digits += text_[pos_++];
    }
    // One digit on either side is enough: with a point as separator ".5" and "5." pass, but "."
    // fails.
    if (out.integer_digits.empty() && out.fraction_digits.empty()) return false;
    (void)had_point;

    if (HasStyle(styles_, NumberStyles::AllowExponent) && pos_ < text_.size() &&
        (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      // An 'e' without digits after it is given back, so a currency symbol that begins with this
      // letter can still match below.
      const std::size_t saved = pos_;
      ++pos_;
      int exponent_sign = 0;
      // The exponent's sign belongs to AllowExponent and is accepted without the leading or
      // trailing sign styles.
      MatchSign(exponent_sign);
      std::string digits;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') digits += text_[pos_++];
      if (digits.empty()) {
        pos_ = saved;  // not an exponent: left over, so the parse fails below
      } else {
        out.exponent_negative = exponent_sign < 0;
        out.exponent_digits = std::move(digits);
      }
    }

    // `sign` and `currency_seen` carry over from the leading part, so a sign or symbol already
    // read before the digits is refused here.
    for (;;) {
      if (!currency_seen && currency && Match(format_.currency_symbol)) {
        currency_seen = true;
        continue;
      }
      if (sign == 0 && !open_paren && HasStyle(styles_, NumberStyles::AllowTrailingSign) && MatchSign(sign)) {
        continue;
      }
      break;
    }
    // Parentheses mean a negative number: "(5)" reads as -5. The closing one must come before any
    // trailing white space.
    if (open_paren) {
      if (!Match(")")) return false;
      sign = -1;
    }
    if (HasStyle(styles_, NumberStyles::AllowTrailingWhite)) SkipWhite();
    if (pos_ != text_.size()) return false;
    out.negative = sign < 0;
    return true;
  }

 private:
  void SkipWhite() {
    while (pos_ < text_.size() && IsWhite(text_[pos_])) ++pos_;
  }

  bool Match(std::string_view symbol) {
    // An empty symbol must not match: it would succeed without moving pos_, and an empty group
    // separator would keep the digit loop running forever.
    if (symbol.empty() || text_.substr(pos_, symbol.size()) != symbol) return false;
    pos_ += symbol.size();
    return true;
  }

  bool IsDecimalHere() const {
    return HasStyle(styles_, NumberStyles::AllowDecimalPoint) && !format_.decimal_separator.empty() &&
           text_.substr(pos_, format_.decimal_separator.size()) == format_.decimal_separator;
  }

  // Leaves `sign` alone when nothing matches. A culture whose negative sign is the Unicode minus
  // also accepts the ASCII hyphen that keyboards produce.
  bool MatchSign(int& sign) {
    if (Match(format_.negative_sign) || (format_.negative_sign == kMinusSign && Match("-"))) {
      sign = -1;
      return true;
    }
    if (Match(format_.positive_sign)) {
      sign = 1;
      return true;
    }
    return false;
  }

  // Cultures that group with a no-break space accept the plain and the narrow one too.
  bool MatchGroup() {
    if (Match(format_.group_separator)) return true;
    const std::string_view group = format_.group_separator;
    if (group == kNoBreakSpace || group == kNarrowNoBreakSpace) {
      return Match(" ") || Match(kNoBreakSpace) || Match(kNarrowNoBreakSpace);
    }
    return false;
  }

  // The text and the format are borrowed from the caller, so a Scanner must not outlive either.
  std::string_view text_;
  const NumberFormatInfo& format_;
  NumberStyles styles_;
  std::size_t pos_ = 0;
};

void SetError(std::string* error, const char* message) {
  if (error) *error = message;
}

std::string_view TrimWhite(std::string_view text, NumberStyles styles) {
  if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  }
  if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  }
  return text;
}

// False sets no error, because the text may still be an ordinary number that TryParseDouble goes
// on to scan.
bool TryParseSpecial(std::string_view text, const NumberFormatInfo& format, NumberStyles styles,
                     double& value) {
  text = TrimWhite(text, styles);
  // Without this, blank text would equal any symbol that a culture leaves empty.
  if (text.empty()) return false;
  const std::string infinity_sign = "\xE2\x88\x9E";
  if (EqualsIgnoreCase(text, format.nan_symbol) || EqualsIgnoreCase(text, "NaN")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const bool positive = EqualsIgnoreCase(text, format.positive_infinity_symbol) ||
                        EqualsIgnoreCase(text, format.positive_sign + format.positive_infinity_symbol) ||
                        EqualsIgnoreCase(text, "Infinity") || text == infinity_sign;
  if (positive) {
    value = std::numeric_limits<double>::infinity();
    return true;
  }
  const bool negative = EqualsIgnoreCase(text, format.negative_infinity_symbol) ||
                        EqualsIgnoreCase(text, format.negative_sign + format.positive_infinity_symbol) ||
                        EqualsIgnoreCase(text, "-Infinity") || text == "-" + infinity_sign;
  if (negative) {
    value = -std::numeric_limits<double>::infinity();
    return true;
  }
  return false;
}

bool ParseWhole(std::string_view text, const CultureInfo& culture, NumberStyles styles,
                std::int64_t min, std::int64_t max, std::int64_t& value, std::string* error) {
  Scanned scanned;
  if (!Scanner(text, culture.NumberFormat(), styles).Scan(scanned)) {
    SetError(error, NumberParser::kFormatError);
    return false;
  }
  // Zeros after the separator are harmless: "3.00" reads as 3, while "3.50" is refused with the
  // overflow error.
  for (char c : scanned.fraction_digits) {
    if (c != '0') {
      SetError(error, NumberParser::kOverflowError);
      return false;
    }
  }
  // Whole numbers take no exponent even when the styles let the scanner accept one, so "5e0" is a
  // format error.
  if (!scanned.exponent_digits.empty()) {
    SetError(error, NumberParser::kFormatError);
    return false;
  }
  // Magnitude in unsigned 64 bits, checked against the range as it grows.
  const std::uint64_t limit = scanned.negative ? static_cast<std::uint64_t>(-(min + 1)) + 1
                                               : static_cast<std::uint64_t>(max);
  // A negative value may go one further: for a 32-bit int the limit is 2147483648 against
  // 2147483647. It is formed from min + 1 because negating the smallest std::int64_t would
  // overflow.
  std::uint64_t magnitude = 0;
  for (char c : scanned.integer_digits) {
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests magnitude * 10 + digit against the limit without computing it. With limit 2147483647
    // and magnitude 214748364, a digit 7 gives (limit - 7) / 10 = 214748364 and passes; an 8 gives
    // 214748363 and is refused.
    if (magnitude > (limit - digit) / 10) {
      SetError(error, NumberParser::kOverflowError);
      return false;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (scanned.negative) {
    // The largest negative magnitude, 2^63, does not fit in std::int64_t, so one is taken off
    // before the conversion and again after the negation: 5 becomes -4 - 1.
    value = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
  } else {
    value = static_cast<std::int64_t>(magnitude);
  }
  return true;
}

}  // namespace

bool NumberParser::TryParseLong(std::string_view text, const CultureInfo& culture, std::int64_t& value,
                                std::string* error, NumberStyles styles) {
  return ParseWhole(text, culture, styles, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max(), value, error);
}

bool NumberParser::TryParseInt(std::string_view text, const CultureInfo& culture, int& value,
                               std::string* error, NumberStyles styles) {
  std::int64_t wide = 0;
  if (!ParseWhole(text, culture, styles, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                  wide, error)) {
    return false;
  }
  // Loses nothing, since ParseWhole was given the limits of int.
  value = static_cast<int>(wide);
  return true;
}

bool NumberParser::TryParseDouble(std::string_view text, const CultureInfo& culture, double& value,
                                  std::string* error, NumberStyles styles) {
  if (TryParseSpecial(text, culture.NumberFormat(), styles, value)) return true;
  Scanned scanned;
  if (!Scanner(text, culture.NumberFormat(), styles).Scan(scanned)) {
    SetError(error, kFormatError);
    return false;
  }
  // Rebuilds the number in the one form std::from_chars reads: "(1.234,5)" in a culture with "."
  // for groups and "," for decimals becomes "-1234.5". A positive sign is dropped, as from_chars
  // rejects a leading '+'.
  std::string plain;
  if (scanned.negative) plain += '-';
  plain += scanned.integer_digits.empty() ? "0" : scanned.integer_digits;
  if (!scanned.fraction_digits.empty()) plain += "." + scanned.fraction_digits;
  if (!scanned.exponent_digits.empty()) {
    plain += scanned.exponent_negative ? "e-" : "e";
    plain += scanned.exponent_digits;
  }
  double parsed = 0.0;
  const auto [end, status] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // from_chars leaves `parsed` unchanged here and does not say which end was passed. So "1e999"
  // succeeds as infinity, where ParseWhole would report an overflow.
  if (status == std::errc::result_out_of_range) {
    // Too large gives infinity, too small gives zero (strtod rounds the same way).
    parsed = std::strtod(plain.c_str(), nullptr);
  } else if (status != std::errc() || end != plain.data() + plain.size()) {
    SetError(error, kFormatError);
    return false;
  }
  value = parsed;
  return true;
}

bool NumberParser::TryParseFloat(std::string_view text, const CultureInfo& culture, float& value,
                                 std::string* error, NumberStyles styles) {
  double wide = 0.0;
  if (!TryParseDouble(text, culture, wide, error, styles)) return false;
  // The text is rounded to a double first and then to a float.
  value = static_cast<float>(wide);
  return true;
}

}  // namespace engine
