#pragma once

#include <string>

#include "engine/date_time.h"

namespace Kestrova::Utils::Debug::Console {

// The developer tools' number and date texts, in one place.
class ConsoleFormat {
 public:
  // "0.##": at most two fraction digits (trailing zeros dropped), at least one integer digit;
  // halves round to the even neighbour on the exact value ("0.12" for 0.125).
  static std::string TwoDecimals(double value);
  // ".##": the same without the integer digit when it is 0 (".5"; "" for 0).
  static std::string TwoDecimalsNoLeadingZero(double value);
  // A share as a percentage with two decimals and the sign ("50.00%" for 0.5).
  static std::string Percent(double share);
  // The text with every occurrence of `from` replaced by `to`.
  static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
  // "yyyy-MM-dd HH:mm:ss.fff".
  static std::string DateTimeText(const engine::DateTime& date);
  // "yyyy-MM-dd HH:mm:ss".
  static std::string DateTimeSecondsText(const engine::DateTime& date);
  // "HH:mm".
  static std::string HoursMinutes(const engine::DateTime& date);
};

}  // namespace Kestrova::Utils::Debug::Console
