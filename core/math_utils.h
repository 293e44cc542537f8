#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/culture_info.h"

namespace Kestrova {

// Culture-tolerant number parsing. Main thread.
class MathUtils {
 public:
  // A text holding both "." and "," is tried in the device culture, then the culture remembered
  // from the last all-cultures search, then every culture (the winner is remembered). Any other
  // text has its "," read as "." in the invariant culture. Failures give the default and log one
  // line per call; a text that no culture reads is remembered and from then on gives the default
  // at once, without a search or a line.
  static double ParseDouble(const std::string& _double_string, double _default_val);
  // The same for floats; a result that is not a number gives the default.
  static float ParseFloat(const std::string& _float_string, float _default_val);

  // Shared by floats and doubles; none at start.
  static std::shared_ptr<const engine::CultureInfo> culture_info;
  // The texts (by number type) that no culture reads.
  static std::unordered_set<std::string> failedTexts;

  static void ResetForTests();
};

}  // namespace Kestrova
