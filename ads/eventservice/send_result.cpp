/*
 * Turns a send result into the text used in the log, by its numeric value.
 */
#include "ads/eventservice/send_result.h"

#include <iterator>

namespace Kestrova::OvikPulsePackage {

std::string SendResultName(SendResult result) {
  // The position is the enumeration's value, so a new member needs its name at the same index. 6
  // gives "FailedEventPercentage"; 10 gives "10".
  static const char* const kNames[] = {
      "Success",
      "SuccessTrimmed",
      "FailedSessionTooLong",
      "FailedEventTypeDisabled",
      "FailedEventConfigDoesNotExist",
      "FailedEventDisabled",
      "FailedEventPercentage",
      "FailedEventTrackLimitsReached",
      "FailedThrottleLimitsReached",
      "FailedParameterCountExceeded",
  };
  const int index = static_cast<int>(result);
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return std::to_string(index);
  return kNames[index];
}

}  // namespace Kestrova::OvikPulsePackage
