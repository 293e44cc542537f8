/*
 * Forwards reports from OvikPulseListener to the static OvikPulseWrapper. Arguments pass through
 * unchanged, except that the callback of a custom event is adapted from SendResult to int. Init
 * has to run before the listener can reach this class; the connector holds no state of its own.
 */
#include "ads/eventservice/base_package_connector.h"

#include <memory>
#include <utility>

#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "ads/ovik_pulse_listener.h"

namespace Kestrova::OvikPulsePackage {

void BasePackageConnector::Init() { OvikPulseListener::SetListener(std::make_shared<BasePackageConnector>()); }

void BasePackageConnector::TrackConfigLoaded(const std::string& source, int loadTime) {
  OvikPulseWrapper::TrackConfigLoaded(source, loadTime);
}

// Three plain ints, so the compiler would not notice two of them swapped; keep the order the same
// on both sides.
void BasePackageConnector::TrackFPS(int seconds, int fps_total, int fps_minute) {
  OvikPulseWrapper::TrackFPS(seconds, fps_total, fps_minute);
}

void BasePackageConnector::TrackLocationFPS(const std::string& source, int fps) {
  OvikPulseWrapper::TrackLocationFPS(source, fps);
}

void BasePackageConnector::TrackException(const std::string& exception, const std::string& scene) {
  OvikPulseWrapper::TrackException(exception, scene);
}

void BasePackageConnector::TrackANR() { OvikPulseWrapper::TrackANR(); }

void BasePackageConnector::TrackCustomEvent(const std::string& _eventName, const std::string& _category,
                                            const std::string& _action, const std::string& _label,
                                            std::optional<double> _value, std::function<void(int)> _actionOnSent) {
  // Stays empty when the caller gave no callback. Wrapping an empty function would yield one that
  // looks callable and throws std::bad_function_call when called.
  std::function<void(SendResult)> onResult;
  if (_actionOnSent)
    onResult = [callback = std::move(_actionOnSent)](SendResult result) { callback(static_cast<int>(result)); };
  OvikPulseWrapper::TrackCustomEvent(_eventName, _category, _action, _label, _value, std::move(onResult));
}

// An absent time is passed on as absent, so it stays distinct from 0.
void BasePackageConnector::TrackPageView(const std::string& _label, std::optional<int> _timeSpent) {
  OvikPulseWrapper::TrackPageView(_label, _timeSpent);
}

// The reason is optional too, which keeps "no reason given" apart from an empty text.
void BasePackageConnector::TrackAdLoaded(int _adLoadTime, bool _adLoadSuccess,
                                         const std::optional<std::string>& _loadFailReason, int _loadAttempt,
                                         const std::string& _adNetworkName, const std::string& _adFormat) {
  OvikPulseWrapper::TrackAdLoaded(_adLoadTime, _adLoadSuccess, _loadFailReason, _loadAttempt, _adNetworkName,
                                  _adFormat);
}

void BasePackageConnector::TrackOvikclubConfigLoaded(const std::string& _url, int _time) {
  OvikPulseWrapper::TrackOvikclubConfigLoaded(_url, _time);
}

}  // namespace Kestrova::OvikPulsePackage
