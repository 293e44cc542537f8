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
};

}  // namespace engine
