/*
 * Hands custom events and page views straight to OvikPulseListener and keeps no state of its own,
 * so delivery depends on the listener installed there at the moment of the call.
 */
#include "ads/ovik_pulse.h"

#include <utility>

#include "ads/ovik_pulse_listener.h"

namespace Kestrova {

void OvikPulse::TrackEvent(const std::string& _eventName, const std::string& _category, const std::string& _action,
                           const std::string& _label, std::optional<double> _value,
                           std::function<void(int)> _actionOnSent) {
  OvikPulseListener::TrackCustomEvent(_eventName, _category, _action, _label, _value, std::move(_actionOnSent));
}

void OvikPulse::TrackPageView(const std::string& _label, std::optional<int> _timeSpent) {
  OvikPulseListener::TrackPageView(_label, _timeSpent);
}

}  // namespace Kestrova
