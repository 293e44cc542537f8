#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/culture_info.h"
#include "engine/date_time.h"

namespace Kestrova {

// Version codes, culture-tolerant dates, the device language and the bundle id. Main thread.
class SystemUtils {
 public:
  // How far in the future a parsed date may lie.
  static constexpr int MAX_DATE_DIFF_SECONDS = 604800;

  // "1.2.3" -> 1002003; -1 (with an error line) for a part that is no integer or an overflow.
  static int ConvertVersionStringToCode(const std::string& version);
  // 1002003 -> "1_2_3".
  static std::string ConvertVersionCodeToString(int code);

  // The date in the device's culture, else in the culture that parsed last, else in the first
  // culture that accepts it; the default when none does. The result passes GetValidatedDate.
  static engine::DateTime DateTimeParse(const std::string& _date_string, engine::DateTime _default_date_time);
  // The same with the current local time as the default.
  static engine::DateTime DateTimeParse(const std::string& _date_string);
  // A date less than a week ahead as it is; else the earlier of it and its day/month exchange
  // when that is less than a week ahead; else the default.
  static engine::DateTime GetValidatedDate(engine::DateTime _date_to_validate, engine::DateTime _default_date_time);

  // The two-letter code of the device language ("en" for languages outside the table).
  static std::string GetSystemLanguageISOCode();
  // The given id, or the application identifier when none; a leading "air." is cut off.
  static std::string GetBundleID(const std::optional<std::string>& _bundle_id = std::nullopt);

  static std::string ConvertDoubleNullableToString(std::optional<double> value);
  static double ConvertDoubleNullableToDouble(std::optional<double> value);
  static std::string ConvertIntegerNullableToString(std::optional<int> value);
  static int ConvertIntegerNullableToInteger(std::optional<int> value);

  // The culture that last parsed a date in the all-cultures search; none at start.
  static std::shared_ptr<const engine::CultureInfo> current_culture;

  static void ResetForTests();
};

}  // namespace Kestrova
