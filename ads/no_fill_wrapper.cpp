/*
 * Logs a missed show with its location's keyword, within the time and session limits, and returns
 * false whether or not it logged.
 */
#include "ads/no_fill_wrapper.h"

#include "ads/ad_location.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::Ads {

NoFillWrapper::NoFillWrapper() : AdService(SERVICE_NO_FILL, "NoFill") {
  state = STATE_ENABLED;  // no SDK to wait for
}

bool NoFillWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  const float now = static_cast<float>(engine::Engine::Current().clock().SecondsSinceStart());
  // Strictly later: after an event at 12 seconds, a request at 22 is not logged but one at 22.5
  // is.
  if (nextEventAvailableAt < now && eventsPerSession < MAX_EVENTS_PER_SESSION) {
    const auto location = _ad ? _ad->location() : nullptr;
    const std::string keyword = location && location->keyword ? location->keyword->keyword : std::string();
    engine::GetLog().Log("NoFillWrapper::ShowAd Tracking event No Fill for '" + keyword + "' location");
    nextEventAvailableAt = now + EVENT_TIMEOUT;
    eventsPerSession += 1;
  }
  return false;
}

}  // namespace Kestrova::Ads
