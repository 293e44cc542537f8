#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Kestrova {

// The game's entry for custom events and page views of the event service (see OvikPulseListener).
class OvikPulse {
 public:
  static void TrackEvent(const std::string& _eventName, const std::string& _category, const std::string& _action,
                         const std::string& _label, std::optional<double> _value = std::nullopt,
                         std::function<void(int)> _actionOnSent = {});
  static void TrackPageView(const std::string& _label, std::optional<int> _timeSpent = std::nullopt);
};

}  // namespace Kestrova
