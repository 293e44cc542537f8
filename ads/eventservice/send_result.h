#pragma once

#include <cstdint>
#include <string>

namespace Kestrova::OvikPulsePackage {

// The gate's verdict on one event, as its result callback receives it. The numbers reach the
// game's custom-event callbacks; the member names appear in the log.
enum class SendResult : std::int32_t {
  Success = 0,
  SuccessTrimmed = 1,
  FailedSessionTooLong = 2,
  FailedEventTypeDisabled = 3,
  FailedEventConfigDoesNotExist = 4,
  FailedEventDisabled = 5,
  FailedEventPercentage = 6,
  FailedEventTrackLimitsReached = 7,
  FailedThrottleLimitsReached = 8,
  FailedParameterCountExceeded = 9,
};

// The member's name ("FailedEventPercentage"); the number as text outside the enumeration.
std::string SendResultName(SendResult result);

}  // namespace Kestrova::OvikPulsePackage
