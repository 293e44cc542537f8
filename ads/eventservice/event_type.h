#pragma once

#include <cstdint>

namespace Kestrova::OvikPulsePackage {

// Who raised an event: the package itself (its own events) or the game (custom events). Each kind
// is switched on or off as a whole by the configuration.
enum class EventType : std::int32_t {
  defaultEvent = 0,
  customEvent = 1,
};

}  // namespace Kestrova::OvikPulsePackage
