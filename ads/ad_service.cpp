/*
 * Carries the shared behaviour of ad connectors: running one shown ad to its end, passing load
 * results to matching units, and reporting ad events. ShowAd records the ad and its start time,
 * Update counts down only while the state is STATE_SHOWING_AD, and AdCompleted returns the state
 * to enabled and judges completion. Load results are applied to the units in `ads` by type and
 * optional key. TrackEvent updates the session counters shared through AdServices before it builds
 * the tracker URL, which reads them.
 */
#include "ads/ad_service.h"

#include <exception>
#include <utility>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/analytics_helper.h"
#include "ads/stats_tracker.h"
#include "core/app_config.h"
#include "core/utils/time_utils.h"
#include "devtools/console/debug_console.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/percent_encoding.h"

namespace Kestrova::Ads {

namespace {

std::string Escaped(const std::string& text) { return engine::PercentEncoding::EscapeDataString(text); }

// Playables and in-game ads have session counters of their own but stay out of the total.
bool CountsInTotal(const std::string& type) {
  return type == AdData::TYPE_VIDEO || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_INTERSTITIAL;
}

}  // namespace

AdService::AdService(int service_id, std::string title) : service_id(service_id), title(std::move(title)) {
  LogSDKVersions();
  // The handler captures this, so its id is kept for the destructor to remove it before the
  // connector is gone.
  add_in_game_subscription_ =
      AdServices::OnAddInGameAdUnit.Add([this](const AdServices::InGameAdUnit& unit) { OnAddInGameAdUnit(unit); });
  remove_in_game_subscription_ = AdServices::OnRemoveInGameAdUnit.Add(
      [this](const AdServices::InGameAdUnit& unit) { OnRemoveInGameAdUnit(unit); });
}

AdService::~AdService() {
  AdServices::OnAddInGameAdUnit.Remove(add_in_game_subscription_);
  AdServices::OnRemoveInGameAdUnit.Remove(remove_in_game_subscription_);
}

void AdService::SetData(const AppConfigAdNetwork& _data) {
  title = _data.title;
  const AppConfigAdNetworkSettings& settings = _data.SettingsOrDefault();
  // Units hold copies of these limits: after a change, AdData::SetMaxAttempts must run again for
  // them to follow.
  max_interstitial_attempts = settings.max_interstitial_attempts;
  max_interstitial_video_attempts = settings.max_interstitial_video_attempts;
  max_rewarded_video_attempts = settings.max_rewarded_video_attempts;
  max_panel_attempts = settings.max_panel_attempts;
  max_banner_attempts = settings.max_banner_attempts;
  max_in_game_attempts = settings.max_in_game_attempts;
  test_mode = settings.test_mode > 0;
}

bool AdService::ShowAd(const std::shared_ptr<AdData>& _ad) {
  // The countdown restarts for every show; the state is not set here, and Update leaves the timer
  // alone until it is STATE_SHOWING_AD.
  ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
  ad_show_start = engine::Engine::Current().clock().Now();
  ad_showing = _ad;
  // Holds the location strongly, as the unit itself keeps only a weak reference.
  location_showing = _ad ? _ad->location() : nullptr;
  // A cached ad is used up by its show.
  if (_ad) _ad->is_ad_cached = false;
  return true;
}

void AdService::Update() {
  if (state != STATE_SHOWING_AD) return;
  ad_failed_timeout -= Utils::TimeUtils::capped_unscaled_delta_time();
  // AdCompleted leaves STATE_SHOWING_AD, so the next Update returns early and the time-out fires
  // once.
  if (ad_failed_timeout <= 0) AdCompleted(true);
}

// Applies the step to every unit of the type, narrowed to one key when a key is given; several
// units with that key are all changed.
template <class Step>
void AdService::ForMatchingUnits(const std::optional<std::string>& _key, const std::string& _type, Step step) {
  for (const auto& unit : ads) {
    if (!unit || unit->type != _type) continue;
    if (_key && unit->key != *_key) continue;
    step(*unit);
  }
}

void AdService::SetAdLoaded(const std::optional<std::string>& _key, const std::string& _type) {
  ForMatchingUnits(_key, _type, [](AdData& unit) { unit.SetLoaded(); });
}

void AdService::SetAdCached(const std::optional<std::string>& _key, const std::string& _type) {
  // Only the flag changes; the load state stays, and SetAdLoaded in turn leaves the flag alone.
  ForMatchingUnits(_key, _type, [](AdData& unit) { unit.SetCached(); });
}

void AdService::SetAdEmpty(const std::optional<std::string>& _key, const std::string& _type) {
  // Without a key, every unit of the type gains an attempt and loses its cached flag.
  ForMatchingUnits(_key, _type, [](AdData& unit) { unit.SetEmpty(); });
}

void AdService::SetAdFailedToLoad(const std::optional<std::string>& _key, const std::string& _type) {
  ForMatchingUnits(_key, _type, [](AdData& unit) { unit.SetFailedToLoad(); });
}

int AdService::GetAdState(const std::optional<std::string>& _key, const std::string& _type) const {
  for (const auto& unit : ads) {
    if (!unit || unit->type != _type) continue;
    if (_key && unit->key != *_key) continue;
    return unit->state;
  }
  // Outside the unit states 0 to 2, so it can't be taken for one.
  return -1;
}

void AdService::AdCompleted(bool _completed) {
  state = STATE_ENABLED;
  const double reward_time = AppConfig::settings ? AppConfig::settings->ad_reward_time : 10.0;
  const double shown_for = engine::Engine::Current().clock().Now().SecondsSince(ad_show_start);
  // With a reward time of 10 s, an ad reported as not completed still counts after 12 s but not
  // after exactly 10.
  ad_completed = _completed || shown_for > reward_time;
  auto* console = Utils::Debug::Console::DebugConsole::instance.get();
  if (console && !title.empty() && ad_showing && !ad_showing->type.empty())
    console->UpdateLastAdInfo(title, ad_showing->type, ad_completed);
}

void AdService::TrackEvent(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type,
                           const ImpressionData* _impression_data, bool _track_to_third_parties) {
  // A connector calls this from its event handlers: a failure here must not cut their work short.
  try {
    TrackEventUnguarded(_event_type, _location, _ad_type, _impression_data, _track_to_third_parties);
  } catch (const std::exception& e) {
    engine::GetLog().Error("AdService.TrackEvent: " + std::string(e.what()));
  } catch (...) {
    engine::GetLog().Error("AdService.TrackEvent: unknown failure");
  }
}

void AdService::TrackEventUnguarded(const std::string& _event_type, const AdLocation* _location,
                                    const std::string& _ad_type, const ImpressionData* _impression_data,
                                    bool _track_to_third_parties) {
  if (_event_type.empty() || _ad_type.empty() || title.empty()) return;
  // Dropped before the counters, so an untracked request leaves no trace in them.
  if (_event_type == EVENT_REQUEST && !(AppConfig::settings && AppConfig::settings->ad_requests_tracker_enabled))
    return;
  // Must come before the URL is built, so that ad_count includes this show: with total_shown at 4,
  // a rewarded video sends 5, while a banner sends 0.
  UpdateSessionAdStats(_event_type, _ad_type);
  AnalyticsHelper::IncreaseAdImpressionCounter();
  if (_track_to_third_parties)
    AnalyticsHelper::TrackAdImpressions(title, _event_type, _location, _ad_type, _impression_data,
                                        AnalyticsHelper::ALL_TRACKERS);

  const std::string link = AppConfig::settings ? AppConfig::settings->ad_tracker_link : std::string();
  // Texts are escaped so that a character such as & in a title can't start a new parameter.
  std::string url = link + "?action=" + Escaped(_event_type) + "&ad_network=" + Escaped(title) +
                    "&ad_network_id=" + std::to_string(service_id) + "&ad_type=" + Escaped(_ad_type);
  if (_event_type == EVENT_SHOW)
    url += "&ad_count=" + std::to_string(CountsInTotal(_ad_type) ? AdServices::total_shown : 0);
  if (_event_type == EVENT_SHOW || _event_type == EVENT_CLICK || _event_type == EVENT_FINISHED) {
    // By now the counters and third-party trackers have run; a failure drops only the tracker
    // request.
    if (!AnalyticsHelper::AppendAdSourceParameterToURL(url, _impression_data)) {
      engine::GetLog().Warning("AdService.TrackEvent: the ad tracker link is not an absolute URL, no request for '" +
                               _event_type + "'");
      return;
    }
  }
  if (_location) {
    // A missing unit or keyword yields an empty value, so the parameters are still present.
    const std::string key = _location->ad ? _location->ad->key : std::string();
    const std::string keyword = _location->keyword ? _location->keyword->keyword : std::string();
    url += "&ad_id=" + std::to_string(_location->ad_id) + "&ad_key=" + Escaped(key) +
           "&ad_location=" + Escaped(keyword) + "&ad_campaign_id=" + std::to_string(_location->campaign_id);
  }
  StatsTracker::CallUrl(url);
}

void AdService::UpdateSessionAdStats(const std::string& _event_type, const std::string& _ad_type) {
  if (_event_type != EVENT_SHOW) return;
  if (_ad_type == AdData::TYPE_INTERSTITIAL) {
    ++AdServices::interstitials_shown;
  } else if (_ad_type == AdData::TYPE_INTERSTITIAL_VIDEO) {
    ++AdServices::interstitial_videos_shown;
  } else if (_ad_type == AdData::TYPE_VIDEO) {
    ++AdServices::rewarded_videos_shown;
  } else if (_ad_type == AdData::TYPE_PLAYABLE) {
    ++AdServices::playables_shown;
  } else if (_ad_type == AdData::TYPE_IN_GAME) {
    ++AdServices::in_game_ads_shown;
  }
  // An interstitial raises its own counter and the total; a banner raises neither.
  if (CountsInTotal(_ad_type)) ++AdServices::total_shown;
}

bool AdService::TryGetImpressionRate(const std::string& _ad_type, double& rate) const {
  // Set first so that a false return leaves 0 behind; a configured rate of 0 is told apart by the
  // true result.
  rate = 0;
  if (_ad_type.empty() || !ad_impression_rate) return false;
  const AppConfigAdImpressionRate& r = *ad_impression_rate;
  if (_ad_type == AdData::TYPE_INTERSTITIAL) {
    rate = r.interstitial;
  } else if (_ad_type == AdData::TYPE_INTERSTITIAL_VIDEO) {
    rate = r.interstitial_video;
  } else if (_ad_type == AdData::TYPE_STATIC) {
    rate = r.static_;
  } else if (_ad_type == AdData::TYPE_VIDEO) {
    rate = r.video;
  } else if (_ad_type == AdData::TYPE_BANNER) {
    rate = r.banner;
  } else if (_ad_type == AdData::TYPE_MORE_APPS) {
    rate = r.more_apps;
  } else if (_ad_type == AdData::TYPE_PANEL) {
    rate = r.panel;
  } else if (_ad_type == AdData::TYPE_PLAYABLE) {
    rate = r.playable;
  } else {
    // "in_game" ends here too, as it has no branch above.
    return false;
  }
  return true;
}

}  // namespace Kestrova::Ads
