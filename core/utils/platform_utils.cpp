/*
 * Gives callers a fixed platform name, with no lookup at run time.
 */
#include "core/utils/platform_utils.h"

namespace Kestrova::Utils {

std::string PlatformUtils::GetCurrentPlatformName(const std::string&) { return "android"; }

}  // namespace Kestrova::Utils
