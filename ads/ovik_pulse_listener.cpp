/*
 * Routes reports through one static slot that holds at most one listener. SetListener fills or
 * empties the slot, and each Track method tests it anew on its own call, so a listener can be
 * swapped between two reports and the next one goes to the new one. The slot has no lock, which is
 * why calls must stay on one thread.
 */
#include "ads/ovik_pulse_listener.h"

#include <utility>

#include "engine/engine_startup.h"

namespace Kestrova {

std::shared_ptr<IOvikPulseBaseListener> OvikPulseListener::ovikPulseListener;

// ResetForTests empties the slot, so a listener does not outlive such a reset and has to be
// installed again before reports get through.
ENGINE_ON_STARTUP_RESET(&OvikPulseListener::ResetForTests);

// Replaces the current listener without notifying it; the old one is destroyed here if the slot
// held its last reference.
void OvikPulseListener::SetListener(std::shared_ptr<IOvikPulseBaseListener> listener) {
  ovikPulseListener = std::move(listener);
}

void OvikPulseListener::TrackConfigLoaded(const std::string& source, int loadTime) {
  if (ovikPulseListener) ovikPulseListener->TrackConfigLoaded(source, loadTime);
}

void OvikPulseListener::TrackFPS(int seconds, int fps_total, int fps_minute) {
  if (ovikPulseListener) ovikPulseListener->TrackFPS(seconds, fps_total, fps_minute);
}

void OvikPulseListener::TrackLocationFPS(const std::string& source, int fps) {
  if (ovikPulseListener) ovikPulseListener->TrackLocationFPS(source, fps);
}

void OvikPulseListener::TrackException(const std::string& exception, const std::string& scene) {
  if (ovikPulseListener) ovikPulseListener->TrackException(exception, scene);
}

void OvikPulseListener::TrackANR() {
  if (ovikPulseListener) ovikPulseListener->TrackANR();
}

void OvikPulseListener::TrackCustomEvent(const std::string& _eventName, const std::string& _category,
                                         const std::string& _action, const std::string& _label,
                                         std::optional<double> _value, std::function<void(int)> _onEventSent) {
  if (ovikPulseListener) {
    // The callback was taken by value, so it can be moved on; it is not used here afterwards.
    ovikPulseListener->TrackCustomEvent(_eventName, _category, _action, _label, _value, std::move(_onEventSent));
  }
}

void OvikPulseListener::TrackPageView(const std::string& _label, std::optional<int> _timeSpent) {
  if (ovikPulseListener) ovikPulseListener->TrackPageView(_label, _timeSpent);
}

// The success flag and the failure reason are not checked against each other; the caller keeps
// them consistent.
void OvikPulseListener::TrackAdLoaded(int _adLoadTime, bool _adLoadSuccess,
                                      const std::optional<std::string>& _loadFailReason, int _loadAttempt,
                                      const std::string& _adNetworkName, const std::string& _adFormat) {
  if (ovikPulseListener) {
    ovikPulseListener->TrackAdLoaded(_adLoadTime, _adLoadSuccess, _loadFailReason, _loadAttempt, _adNetworkName,
                                     _adFormat);
  }
}

void OvikPulseListener::TrackOvikclubConfigLoaded(const std::string& _url, int _time) {
  if (ovikPulseListener) ovikPulseListener->TrackOvikclubConfigLoaded(_url, _time);
}

}  // namespace Kestrova
