#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/i_ovik_pulse_base_listener.h"

namespace Kestrova::OvikPulsePackage {

// The event service as the listener of OvikPulseListener: every report goes to the
// OvikPulseWrapper operation of the same name. Main thread.
class BasePackageConnector : public IOvikPulseBaseListener {
 public:
  // Load-time registration: installs a connector in OvikPulseListener.
  static void Init();

  void TrackConfigLoaded(const std::string& source, int loadTime) override;
  void TrackFPS(int seconds, int fps_total, int fps_minute) override;
  void TrackLocationFPS(const std::string& source, int fps) override;
  void TrackException(const std::string& exception, const std::string& scene) override;
  void TrackANR() override;
  void TrackCustomEvent(const std::string& _eventName, const std::string& _category, const std::string& _action,
                        const std::string& _label, std::optional<double> _value,
                        std::function<void(int)> _actionOnSent) override;
  void TrackPageView(const std::string& _label, std::optional<int> _timeSpent) override;
  void TrackAdLoaded(int _adLoadTime, bool _adLoadSuccess, const std::optional<std::string>& _loadFailReason,
                     int _loadAttempt, const std::string& _adNetworkName, const std::string& _adFormat) override;
  void TrackOvikclubConfigLoaded(const std::string& _url, int _time) override;
};

}  // namespace Kestrova::OvikPulsePackage
