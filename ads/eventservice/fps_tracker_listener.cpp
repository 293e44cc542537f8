/*
 * Sends an fps event when a report's second reaches a check point listed in the configuration. A
 * listener loads its points at construction or, if the client is not ready yet, through a one-time
 * onInitialized callback. The controller's reports then arrive in Track, which spends the points
 * one by one by moving currently_tracked_index forward.
 */
#include "ads/eventservice/fps_tracker_listener.h"

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "devtools/performance/fps_tracker_controller.h"

namespace Kestrova::OvikPulsePackage {

void FPSTrackerListener::Init() { FPSTrackerController::SetFpsTracker(std::make_shared<FPSTrackerListener>()); }

FPSTrackerListener::FPSTrackerListener() {
  if (OvikPulseWrapper::IsInitialized()) {
    LoadTrackedOn();
    return;
  }
  // The controller keeps the listener for the run; the client's event list is cleared with it.
  subscription_ = OvikPulseWrapper::onInitialized.Add([this] {
    OvikPulseWrapper::onInitialized.Remove(subscription_);
    LoadTrackedOn();
  });
}

void FPSTrackerListener::LoadTrackedOn() {
  tracked_on.reset();
  const EventConfig* rule = OvikPulseWrapper::GetConfigForEvent(OvikPulseWrapper::EVENT_NAME_FPS);
  if (!rule || !rule->pr) return;
  const std::string* found = nullptr;
  // The first "tracked_on" entry wins; a duplicate further down is not looked at.
  for (const KeyValue& entry : *rule->pr)
    if (entry.k == "tracked_on") {
      found = &entry.v;
      break;
    }
  if (!found) return;
  const std::string& text = *found;
  std::vector<std::int32_t> points;
  for (std::size_t begin = 0;;) {
    const std::size_t end = text.find(';', begin);
    const std::string_view piece = std::string_view(text).substr(begin, end == std::string::npos ? end : end - begin);
    std::int32_t value = 0;
    const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Empty or partly numeric pieces are dropped without ending the loop: "60;;5x;300" gives 60
    // and 300.
    if (!piece.empty() && result.ec == std::errc() && result.ptr == piece.data() + piece.size())
      points.push_back(value);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  tracked_on = std::move(points);
}

bool FPSTrackerListener::CanSendEvent() {
  return tracked_on && currently_tracked_index < static_cast<std::int32_t>(tracked_on->size());
}

void FPSTrackerListener::Track(int second, int _totalFps, int _minuteFps) {
  // Points are met in text order, not sorted. With 60 and 300, a first report at 400 spends 60 and
  // the next report spends 300.
  if (!CanSendEvent() || second < (*tracked_on)[static_cast<std::size_t>(currently_tracked_index)]) return;
  ++currently_tracked_index;
  OvikPulseWrapper::TrackFPS(second, _totalFps, _minuteFps);
}

}  // namespace Kestrova::OvikPulsePackage
