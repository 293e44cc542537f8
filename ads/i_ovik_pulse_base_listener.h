#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Kestrova {

// The event service's side of the reporting points of OvikPulseListener. Main thread.
class IOvikPulseBaseListener {
 public:
  virtual ~IOvikPulseBaseListener() = default;

  // Where the remote configuration came from (its address, "cached" or "embedded") and the
  // milliseconds since its loading began.
  virtual void TrackConfigLoaded(const std::string& source, int loadTime) = 0;
  virtual void TrackFPS(int seconds, int fps_total, int fps_minute) = 0;
  virtual void TrackLocationFPS(const std::string& source, int fps) = 0;
  virtual void TrackException(const std::string& exception, const std::string& scene) = 0;
  virtual void TrackANR() = 0;
  // `_actionOnSent` receives the event service's send result code.
  virtual void TrackCustomEvent(const std::string& _eventName, const std::string& _category,
                                const std::string& _action, const std::string& _label,
                                std::optional<double> _value, std::function<void(int)> _actionOnSent) = 0;
  virtual void TrackPageView(const std::string& _label, std::optional<int> _timeSpent) = 0;
  // `_loadFailReason` is none on success.
  virtual void TrackAdLoaded(int _adLoadTime, bool _adLoadSuccess, const std::optional<std::string>& _loadFailReason,
                             int _loadAttempt, const std::string& _adNetworkName, const std::string& _adFormat) = 0;
  virtual void TrackOvikclubConfigLoaded(const std::string& _url, int _time) = 0;
};

}  // namespace Kestrova
