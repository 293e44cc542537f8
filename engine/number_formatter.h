#pragma once

#include <string>

#include "engine/culture_info.h"

namespace engine {

// Text forms of numbers in a culture.
class NumberFormatter {
 public:
  // The shortest text that reads back to the same double: plain digits for decimal exponents from
  // -4 to 14 ("0.1", "123456.5", "0.0001"), scientific otherwise ("1E+15", "1.5E-05"), with the
  // culture's decimal separator and signs; the culture's NaN and infinity symbols.
  static std::string RoundTrip(double value, const CultureInfo& culture);
  // The same for a float (shortest text that reads back to the same float).
  static std::string RoundTrip(float value, const CultureInfo& culture);
  // The general form at `precision` significant digits (1 to 17): the value rounded to that many
  // digits, trailing zeros dropped, plain for decimal exponents from -4 to precision - 1 ("0.25",
  // "1234567", "0.0001"), scientific otherwise ("1.234568E+07", "1E-06").
  static std::string General(double value, int precision, const CultureInfo& culture);
  // Fixed-point, never scientific: the value at kFixedSignificantDigits significant digits, then
  // rounded half away from zero to at most `maxFractionDigits` fraction digits, trailing zeros
  // dropped ("0.5", "3", "100000000000000000000"); "0" when nothing is left, whatever the sign.
  static std::string Fixed(double value, int maxFractionDigits, const CultureInfo& culture);
  static constexpr int kFixedSignificantDigits = 15;
};

}  // namespace engine
