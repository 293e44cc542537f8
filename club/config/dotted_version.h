#pragma once

#include <array>
#include <compare>
#include <string>

namespace Kestrova::Subscription::Config {

// A dotted version "major.minor[.build[.revision]]" of the club configuration. A part the text
// leaves out ranks below 0, so "2.0" is lower than "2.0.0".
class DottedVersion {
 public:
  // Throws std::invalid_argument for anything else (fewer than two or more than four parts, a part
  // that is not a whole number of 0 or more).
  static DottedVersion Parse(const std::string& text);

  // The parts given, joined by dots.
  std::string ToString() const;

  auto operator<=>(const DottedVersion&) const = default;

 private:
  std::array<int, 4> parts_{-1, -1, -1, -1};
};

}  // namespace Kestrova::Subscription::Config
