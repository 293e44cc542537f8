#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/i_ovik_pulse_base_listener.h"

namespace Kestrova {

// The reporting points of the core into the event service. Each forwards its arguments unchanged
// to the listener the event-service package installs at load time; with none installed every
// report is dropped (nothing is queued, and a dropped custom event never calls its callback).
// Static; main thread.
class OvikPulseListener {
 public:
  // Installs the listener; none uninstalls.
  static void SetListener(std::shared_ptr<IOvikPulseBaseListener> listener);
  static bool HasListener() { return ovikPulseListener != nullptr; }

  static void TrackConfigLoaded(const std::string& source, int loadTime);
  static void TrackFPS(int seconds, int fps_total, int fps_minute);
  static void TrackLocationFPS(const std::string& source, int fps);
  static void TrackException(const std::string& exception, const std::string& scene);
  static void TrackANR();
  static void TrackCustomEvent(const std::string& _eventName, const std::string& _category,
                               const std::string& _action, const std::string& _label,
                               std::optional<double> _value = std::nullopt,
                               std::function<void(int)> _onEventSent = {});
  static void TrackPageView(const std::string& _label, std::optional<int> _timeSpent = std::nullopt);
  static void TrackAdLoaded(int _adLoadTime, bool _adLoadSuccess, const std::optional<std::string>& _loadFailReason,
                            int _loadAttempt, const std::string& _adNetworkName, const std::string& _adFormat);
  static void TrackOvikclubConfigLoaded(const std::string& _url, int _time);

  static void ResetForTests() { ovikPulseListener.reset(); }

 private:
  static std::shared_ptr<IOvikPulseBaseListener> ovikPulseListener;
};

}  // namespace Kestrova
