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

  std::string out;
  if (scientificForm) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += format.decimal_separator + digits.substr(1);
    out += "E";
    out += exponent < 0 ? format.negative_sign : format.positive_sign;
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    out = "0" + format.decimal_separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out = digits + std::string(whole - digits.size(), '0');
    } else {
      out = digits.substr(0, whole) + format.decimal_separator + digits.substr(whole);
    }
  }
  return negative ? format.negative_sign + out : out;
}

template <class T>
std::string Format(T value, const CultureInfo& culture) {
  const NumberFormatInfo& format = culture.NumberFormat();
  if (std::isnan(value)) return format.nan_symbol;
  if (std::isinf(value)) return value > 0 ? format.positive_infinity_symbol : format.negative_infinity_symbol;

  // Shortest digits in scientific form: "d.ddde[+-]x".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string scientific(buffer, result.ptr);
  bool negative = false;
  if (!scientific.empty() && scientific[0] == '-') {
    negative = true;
    scientific.erase(0, 1);
  }
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  return Layout(digits, exponent, negative, exponent >= 15 || exponent < -4, format);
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
  if (std::isnan(value)) return format.nan_symbol;
  if (std::isinf(value)) return value > 0 ? format.positive_infinity_symbol : format.negative_infinity_symbol;
  precision = std::clamp(precision, 1, 17);

  // The value rounded to `precision` digits: "d.ddde[+-]x".
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
  std::string scientific(buffer, result.ptr);
  bool negative = false;
  if (!scientific.empty() && scientific[0] == '-') {
    negative = true;
    scientific.erase(0, 1);
  }
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  if (digits.find_first_not_of('0') == std::string::npos) negative = false;  // no "-0"
  return Layout(digits, exponent, negative, exponent >= precision || exponent < -4, format);
}

}  // namespace engine
