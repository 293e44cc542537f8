/*
 * Builds the display texts of one version row from its fields. Nothing is stored, so a changed
 * field shows in the next call.
 */
#include "core/package_version.h"

#include <cctype>

namespace {

// The cast is needed because isupper is undefined for negative char values other than EOF.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string PackageVersion::ToString() const { return name + ": " + version + " " + GetFormattedDate(); }

std::string PackageVersion::GetFormattedDate() const {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  if (!date) return "";
  // A month outside 1 to 12 is shown as January, which keeps the table index in range.
  const int month = date->month >= 1 && date->month <= 12 ? date->month : 1;
  const std::string day = (date->day < 10 && date->day >= 0 ? "0" : "") + std::to_string(date->day);
  return std::string(kMonths[month - 1]) + " " + day + ", " + std::to_string(date->year);
}

std::string PackageVersion::GetFormattedName() const {
  std::string spaced;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // In "SDKPackage" only the P is followed by a lower-case letter, so the result is "SDK
    // Package" and the capitals stay together.
    if (IsUpper(name[i]) && i + 1 < name.size() && IsLower(name[i + 1])) spaced += ' ';
    spaced += name[i];
  }
  const std::string word = "Package";
  // The search restarts at the front after each erase, so a word formed by the joined ends is
  // removed too.
  for (std::size_t at = spaced.find(word); at != std::string::npos; at = spaced.find(word)) spaced.erase(at, word.size());
  spaced += " Package";
  const std::size_t first = spaced.find_first_not_of(' ');
  const std::size_t last = spaced.find_last_not_of(' ');
  return first == std::string::npos ? "" : spaced.substr(first, last - first + 1);
}
