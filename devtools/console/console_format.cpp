/*
 * Turns numbers and dates into the short texts the console's labels show, keeping no state between
 * calls. Numbers are printed with printf first and trimmed afterwards, so the trimming works on
 * digits that are already rounded. The shorter date text is cut from the longer one, which keeps
 * their layouts alike.
 */
#include "devtools/console/console_format.h"

#include <cmath>
#include <cstdio>

namespace Kestrova::Utils::Debug::Console {

std::string ConsoleFormat::TwoDecimals(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // printf rounds the exact binary value, ties to even.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // The point stops the loop above: "100.00" keeps the zeros of 100, and "1.50" ends as "1.5" with
  // no point to drop.
  if (text.back() == '.') text.pop_back();
  // -0.001 prints as "-0.00" and trims down to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string ConsoleFormat::TwoDecimalsNoLeadingZero(double value) {
  std::string text = TwoDecimals(value);
  if (text == "0") return "";
  if (text.rfind("0.", 0) == 0) return text.substr(1);
  if (text.rfind("-0.", 0) == 0) return "-" + text.substr(2);
  return text;
}

std::string ConsoleFormat::Percent(double share) {
  if (!std::isfinite(share)) return TwoDecimals(share) + "%";
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", share * 100);
  return buffer;
}

std::string ConsoleFormat::ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty `from` is found at every position, so the loop below could not end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string ConsoleFormat::DateTimeText(const engine::DateTime& date) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.Year(), date.Month(), date.Day(),
                date.Hour(), date.Minute(), date.Second(), date.Millisecond());
  return stamp;
}

std::string ConsoleFormat::DateTimeSecondsText(const engine::DateTime& date) {
  return DateTimeText(date).substr(0, 19);
}

std::string ConsoleFormat::HoursMinutes(const engine::DateTime& date) {
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d", date.Hour(), date.Minute());
  return stamp;
}

}  // namespace Kestrova::Utils::Debug::Console
