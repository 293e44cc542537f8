/*
 * Turns floating-point values into a culture's text in three steps: std::to_chars writes an ASCII
 * scientific form, SplitScientific breaks it into digits, exponent and sign, and Layout joins
 * these again with the culture's separator and signs. NaN and the infinities leave before that, as
 * they have no digits to split. The public methods differ in how many digits they ask for and when
 * they choose scientific form. Fixed also rounds the digit text itself.
 */
#include "engine/number_formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Places significant digits (leading digit first) with a decimal exponent, in plain or scientific form.
std::string Layout(std::string digits, int exponent, bool negative, bool scientificForm, const NumberFormatInfo& format) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The first digit stands at ten to the power `exponent`: digits "1234" with exponent 2 mean
  // 123.4.
  std::string out;
  if (scientificForm) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += format.decimal_separator + digits.substr(1);
    out += "E";
    out += exponent < 0 ? format.negative_sign : format.positive_sign;
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits: 5 becomes "05", while 15 and 100 stay as they are.
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    // Digits "25" with exponent -3 get two zeros after the separator: "0.0025" where that is a
    // point.
    out = "0" + format.decimal_separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      // Zeros fill the places up to the units: "12" with exponent 3 needs four whole digits and
      // gives "1200".
      out = digits + std::string(whole - digits.size(), '0');
    } else {
      out = digits.substr(0, whole) + format.decimal_separator + digits.substr(whole);
    }
  }
  return negative ? format.negative_sign + out : out;
}

// The culture's text for NaN and the infinities; nullptr for a finite value.
const std::string* NonFiniteText(double value, const NumberFormatInfo& format) {
  if (std::isnan(value)) return &format.nan_symbol;
  if (std::isinf(value)) return value > 0 ? &format.positive_infinity_symbol : &format.negative_infinity_symbol;
  return nullptr;
}

// The parts of the scientific form "[-]d.ddde[+-]x" that std::to_chars writes.
struct Scientific {
  std::string digits;  // significant digits, leading digit first
  int exponent = 0;
  bool negative = false;
};

// Splits "-1.25e-07" into digits "125", exponent -7 and negative. The text must contain an 'e',
// which holds for finite values only.
Scientific SplitScientific(const char* begin, const char* end) {
  Scientific parts;
  std::string text(begin, end);
  if (!text.empty() && text[0] == '-') {
    parts.negative = true;
    text.erase(0, 1);
  }
  const std::size_t e = text.find('e');
  parts.digits = text.substr(0, e);
  parts.exponent = std::atoi(text.c_str() + e + 1);
  parts.digits.erase(std::remove(parts.digits.begin(), parts.digits.end(), '.'), parts.digits.end());
  return parts;
}

// A template because the shortest digits depend on the type: 0.1f needs just "1" as a float, but
// many more digits once widened to double.
template <class T>
std::string Format(T value, const CultureInfo& culture) {
  const NumberFormatInfo& format = culture.NumberFormat();
  if (const std::string* text = NonFiniteText(value, format)) return *text;

  // Shortest digits in scientific form.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const Scientific parts = SplitScientific(buffer, result.ptr);
  // Negative zero keeps its sign here, unlike in General and Fixed.
  return Layout(parts.digits, parts.exponent, parts.negative, parts.exponent >= 15 || parts.exponent < -4, format);
}

}  // namespace

std::string NumberFormatter::RoundTrip(double value, const CultureInfo& culture) {
  return Format(value, culture);
}

std::string NumberFormatter::RoundTrip(float value, const CultureInfo& culture) {
  return Format(value, culture);
}

std::string NumberFormatter::General(double value, int precision, const CultureInfo& culture) {
  const NumberFormatInfo& format = culture.NumberFormat();
  if (const std::string* text = NonFiniteText(value, format)) return *text;
  precision = std::clamp(precision, 1, 17);

  // The value rounded to `precision` digits.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
  Scientific parts = SplitScientific(buffer, result.ptr);
  if (parts.digits.find_first_not_of('0') == std::string::npos) parts.negative = false;  // no "-0"
  // The exponent is the one after rounding: 999999.9 at 6 digits becomes 1.00000e+06, and as 6 >=
  // 6 the result is "1E+06", not "1000000".
  return Layout(parts.digits, parts.exponent, parts.negative, parts.exponent >= precision || parts.exponent < -4,
                format);
}

std::string NumberFormatter::Fixed(double value, int maxFractionDigits, const CultureInfo& culture) {
  const NumberFormatInfo& format = culture.NumberFormat();
  if (const std::string* text = NonFiniteText(value, format)) return *text;
  maxFractionDigits = std::max(maxFractionDigits, 0);

  // First the value at kFixedSignificantDigits digits, then those digits rounded (half away from
  // zero) at the last fraction digit kept.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kFixedSignificantDigits - 1);
  Scientific parts = SplitScientific(buffer, result.ptr);
  // For 1.005 with two fraction digits, keep is 0 + 1 + 2 = 3: "100" stays and the next digit, 5,
  // rounds it up to 1.01. The double lies slightly below 1.005, and the first rounding to 15
  // digits is what restores that 5.
  const int keep = parts.exponent + 1 + maxFractionDigits;  // digits left of the cut
  if (keep < static_cast<int>(parts.digits.size())) {
    // With keep at 0 the leading digit decides: 0.006 at two places becomes 0.01. Below 0 the
    // value is under a tenth of the last place kept, so it cannot round up.
    const bool up = keep >= 0 && parts.digits[static_cast<std::size_t>(keep)] >= '5';
    parts.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (up) {
      int i = keep - 1;
      // Carries through the nines: 9.996 at two places keeps "999", turns it into "000", then
      // gains a leading 1 and a higher exponent, giving "10".
      for (; i >= 0 && parts.digits[static_cast<std::size_t>(i)] == '9'; --i)
        parts.digits[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++parts.digits[static_cast<std::size_t>(i)];
      } else {
        parts.digits.insert(parts.digits.begin(), '1');
        ++parts.exponent;
      }
    }
  }
  if (parts.digits.find_first_not_of('0') == std::string::npos) return "0";  // no "-0", nothing left
  return Layout(parts.digits, parts.exponent, parts.negative, false, format);
}

}  // namespace engine
