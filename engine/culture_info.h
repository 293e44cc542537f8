#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NumberFormatInfo {
  std::string decimal_separator = ".";
  std::string group_separator = ",";
  std::string negative_sign = "-";
  std::string positive_sign = "+";
  std::string currency_symbol = "\xC2\xA4";  // the generic currency sign
  std::string nan_symbol = "NaN";
  std::string positive_infinity_symbol = "Infinity";
  std::string negative_infinity_symbol = "-Infinity";
};

struct DateTimeFormatInfo {
  std::string short_date_pattern = "MM/dd/yyyy";
  std::string long_date_pattern = "dddd, dd MMMM yyyy";
  std::string short_time_pattern = "HH:mm";
  std::string long_time_pattern = "HH:mm:ss";
  std::string date_separator = "/";
  std::string time_separator = ":";
};

// A culture: its name ("de-DE"; the empty text for the invariant culture) with its number and date
// symbols, taken from the ICU data. The current culture comes from the environment (LC_ALL,
// LC_NUMERIC, LANG) and can be set; the list of all cultures is the invariant culture followed by
// every locale ICU knows, in ICU's order.
class CultureInfo {
 public:
  const std::string& Name() const { return name_; }
  const NumberFormatInfo& NumberFormat() const { return number_format_; }
  const DateTimeFormatInfo& DateTimeFormat() const { return date_format_; }
  bool IsInvariant() const { return name_.empty(); }

  static const CultureInfo& InvariantCulture();
  // A culture by name ("de-DE", "de_DE", "fr"); none when ICU does not know it.
  static std::shared_ptr<const CultureInfo> Find(std::string_view name);
  // Every culture, in a fixed order; built once.
  static const std::vector<std::shared_ptr<const CultureInfo>>& AllCultures();

  static const CultureInfo& CurrentCulture();
  // Unknown names leave the current culture as it is and return false.
  static bool SetCurrentCulture(std::string_view name);
  static void SetCurrentCulture(std::shared_ptr<const CultureInfo> culture);
  // Back to the culture of the environment.
  static void ResetForTests();

  // A culture built from given symbols (tests and fixed formats).
  CultureInfo(std::string name, NumberFormatInfo numbers, DateTimeFormatInfo dates);

 private:
  std::string name_;
  NumberFormatInfo number_format_;
  DateTimeFormatInfo date_format_;
};

}  // namespace engine
