/*
 * Tracks one ad unit through empty, loading and loaded. A load begins with SetStartedLoading,
 * which stamps the start time, and ends in SetLoaded or SetEmpty, which measure the load from that
 * stamp. Each failure raises the attempt count, which sets the next wait and is held against a
 * limit copied from the connector.
 */
#include "ads/ad_data.h"

#include <cmath>
#include <utility>

#include "ads/ad_service.h"
#include "engine/clock.h"
#include "engine/engine.h"

namespace Kestrova::Ads {

AdData::AdData(int _ad_network_id, std::string _key, std::string _key_no_comp, std::string _type,
               std::shared_ptr<AdLocation> _ad_location)
    : ad_location(_ad_location),
      ad_network_id(_ad_network_id),
      key(std::move(_key)),
      key_no_comp(std::move(_key_no_comp)),
      type(std::move(_type)) {}

int AdData::ServiceId() const {
  const auto connector = service();
  return connector ? connector->service_id : ad_network_id;
}

void AdData::SetAdService(const std::shared_ptr<AdService>& _ad_service) {
  ad_service = _ad_service;
  SetMaxAttempts();
}

void AdData::SetMaxAttempts() {
  const auto connector = service();
  // Without a connector the old limit stays; its initial -1 makes CanLoadAd allow any number of
  // attempts.
  if (!connector) return;
  if (type == TYPE_INTERSTITIAL) {
    max_attempts = connector->max_interstitial_attempts;
  } else if (type == TYPE_INTERSTITIAL_VIDEO) {
    max_attempts = connector->max_interstitial_video_attempts;
  } else if (type == TYPE_VIDEO) {
    max_attempts = connector->max_rewarded_video_attempts;
  } else if (type == TYPE_PANEL) {
    max_attempts = connector->max_panel_attempts;
  } else if (type == TYPE_BANNER) {
    max_attempts = connector->max_banner_attempts;
  } else if (type == TYPE_IN_GAME) {
    max_attempts = connector->max_in_game_attempts;
  }
}

void AdData::SetStartedLoading() {
  state = STATE_LOADING;
  // The same field holds the load's time limit here and the back-off wait after SetEmpty.
  preload_timeout = LOAD_TIMEOUT;
  load_start = engine::Engine::Current().clock().SecondsSinceStart();
}

void AdData::SetLoaded() {
  state = STATE_LOADED;
  // One below the starting 0, so the first failure after a success gives attempt 0 and no wait,
  // while a new unit's first failure gives 1 and 3 s.
  attempt = -1;
  load_time = MillisecondsSinceLoadStart();
}

void AdData::SetEmpty() {
  state = STATE_EMPTY;
  is_ad_cached = false;
  ++attempt;
  preload_timeout = GetTimeoutLenght(attempt);
  load_time = MillisecondsSinceLoadStart();
}

double AdData::GetTimeoutLenght(int _iteration) {
  if (_iteration <= 0) return 0;
  // Past 2^30 the wait stays at its largest step rather than overflowing.
  const int doublings = _iteration - 1 < 30 ? _iteration - 1 : 30;
  // Attempt 4 gives 3 doublings, so 3 * 8 = 24 s.
  return static_cast<double>(DEFAULT_TIMEOUT_LENGHT) * std::ldexp(1.0, doublings);
}

int AdData::MillisecondsSinceLoadStart() const {
  const double elapsed = (engine::Engine::Current().clock().SecondsSinceStart() - load_start) * 1000.0;
  return static_cast<int>(std::trunc(elapsed));
}

}  // namespace Kestrova::Ads
