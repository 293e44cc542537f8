#pragma once

#include <string>

namespace Kestrova::Utils {

class PlatformUtils {
 public:
  // Always "android"; the argument is not used.
  static std::string GetCurrentPlatformName(const std::string& _default_value = {});
};

}  // namespace Kestrova::Utils
