#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_preferences.h"
#include "ads/ad_show_parameters.h"
#include "ads/impression_data.h"
#include "core/config/app_config_ad_impression_rate.h"
#include "core/config/app_config_ad_network.h"
#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/handle.h"

namespace Kestrova::Ads {

class AdLocation;

// The base of every ad-network connector: registered with AdServices when the application loads,
// handed its network's configuration, its ad units and the requests to load and show, and stepped
// every frame. It keeps the state the orchestrator reads, marks its units loaded, cached or empty,
// decides when a shown ad counts as completed and tracks the ad events.
class AdService {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_ENABLED = 1;  // ready to load and show
  static constexpr int STATE_SHOWING_AD = 2;
  // A shown ad that has not closed after this many seconds of frames is ended as completed.
  static constexpr float AD_FAILED_TIMEOUT_ANDROID = 5.0f;

  static constexpr const char* EVENT_INITIALIZED = "initialized";
  static constexpr const char* EVENT_REQUEST = "request";
  static constexpr const char* EVENT_LOADED = "load";
  static constexpr const char* EVENT_SHOW = "show";
  static constexpr const char* EVENT_CLICK = "click";
  static constexpr const char* EVENT_FINISHED = "finished";

  // Network ids: a connector's `service_id` and the configuration's `ad_network_id`.
  static constexpr int SERVICE_CHARTBOOST = 1;
  static constexpr int SERVICE_INMOBI = 2;
  static constexpr int SERVICE_SUPER_AWESOME = 3;
  static constexpr int SERVICE_KIDOZ = 4;
  static constexpr int SERVICE_AD_MOB = 5;
  static constexpr int SERVICE_APP_LOVIN = 6;
  static constexpr int SERVICE_IRONSOURCE = 7;
  static constexpr int SERVICE_FYBER = 8;
  static constexpr int SERVICE_AERSERV = 9;
  static constexpr int SERVICE_AD_COLONY = 10;
  static constexpr int SERVICE_HEYZAP = 11;
  static constexpr int SERVICE_OGURY = 12;
  static constexpr int SERVICE_FLYMOB = 13;
  static constexpr int SERVICE_REVMOB = 14;
  static constexpr int SERVICE_VUNGLE = 15;
  static constexpr int SERVICE_MOTRA = 16;
  static constexpr int SERVICE_OVIKADS = 17;
  static constexpr int SERVICE_POPJAM = 18;
  static constexpr int SERVICE_PLAYABLE = 19;
  static constexpr int SERVICE_STARTAPP = 20;
  static constexpr int SERVICE_HUAWEI = 21;
  static constexpr int SERVICE_GRAVITE = 22;
  static constexpr int SERVICE_MINTEGRAL = 23;
  static constexpr int SERVICE_ODEEO_PLAYON = 24;
  static constexpr int SERVICE_PLAYWIRE = 25;
  static constexpr int SERVICE_FACEBOOK = 26;
  static constexpr int SERVICE_PANGLE = 27;
  static constexpr int SERVICE_NO_FILL = 28;
  static constexpr int SERVICE_ORGANIC = 29;
  static constexpr int SERVICE_AD_WORDS = 30;
  static constexpr int SERVICE_SANPCHAT = 31;
  static constexpr int SERVICE_LIFTOFF = 32;
  static constexpr int SERVICE_OVIKADS_CUSTOM = 33;
  static constexpr int SERVICE_APPLE_SEARCH_ADS = 34;
  static constexpr int SERVICE_GOOGLE_ADS = 35;
  static constexpr int SERVICE_APP_BRODA = 36;
  static constexpr int SERVICE_IRONSOURCE_CROSS_PROMO = 37;
  static constexpr int SERVICE_IRONSOURCE_DIRECT_DEALS = 38;
  static constexpr int SERVICE_REKLAMUP = 39;
  static constexpr int SERVICE_A4G = 40;
  static constexpr int SERVICE_AdAction = 41;
  static constexpr int SERVICE_ADVERTY = 42;
  static constexpr int SERVICE_TEST_ADS = 100;

  // Subscribes the in-game unit hooks to the orchestrator's events (until the connector goes).
  explicit AdService(int service_id, std::string title = {});
  virtual ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // ---- The operations a connector may override, with their defaults ----

  // The network's configuration entry: title, attempt limits and test mode.
  virtual void SetData(const AppConfigAdNetwork& _data);
  virtual void LogSDKVersions() {}
  virtual void OnApplicationPause(bool _paused) {}
  virtual std::vector<std::string> GetVersions() { return {}; }
  // Starts the network's SDK; may throw (the orchestrator logs it and leaves the connector out).
  virtual void Init() {}
  // Starts a load of the unit (the connector calls its SetStartedLoading and reports later).
  virtual bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) { return true; }
  virtual void HidePanelAd(bool show_animation) {}
  virtual void HideBannerAd() {}
  // The default notes what is shown and when; an override runs it first, then shows.
  virtual bool ShowAd(const std::shared_ptr<AdData>& _ad);
  // Renders an ad into the in-game unit of the parameters. No connector here draws into in-game
  // units, so the default declines: an "in_game" request must never put a full-screen ad on screen
  // outside the orchestrator's showing state.
  virtual bool ShowInGameAd(const std::shared_ptr<AdData>& _ad, const AdShowParameters& _parameters) { return false; }
  // The failure time-out of a shown ad.
  virtual void Update();

  // ---- Unit updates, by type and key (no key: every unit of the type) ----

  void SetAdLoaded(const std::optional<std::string>& _key, const std::string& _type);
  void SetAdCached(const std::optional<std::string>& _key, const std::string& _type);
  void SetAdEmpty(const std::optional<std::string>& _key, const std::string& _type);
  void SetAdFailedToLoad(const std::optional<std::string>& _key, const std::string& _type);
  void SetAdShown(const std::optional<std::string>& _key, const std::string& _type) {}
  // The state of the first matching unit; -1 when none matches.
  int GetAdState(const std::optional<std::string>& _key, const std::string& _type) const;

  void AdStarted() { ad_started = true; }
  // The shown ad closed: back to enabled; it counts as completed when the network says so or when
  // it stayed on longer than the configuration's `ad_reward_time`.
  void AdCompleted(bool _completed);
  bool CanShowAd(const AdData& _ad) const { return state == STATE_ENABLED; }

  // Tracks one ad event: the session counters, the stored event counter, the analytics listeners
  // (with `_track_to_third_parties`) and the ad tracker request. Missing parts skip it; it never
  // throws (a tracker address that is not absolute only drops the request).
  void TrackEvent(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type,
                  const ImpressionData* _impression_data, bool _track_to_third_parties);
  // Counts a "show" in the orchestrator's counters since start-up.
  static void UpdateSessionAdStats(const std::string& _event_type, const std::string& _ad_type);

  void SetAdImpressionRate(std::optional<AppConfigAdImpressionRate> _rate) { ad_impression_rate = std::move(_rate); }

  const int service_id;
  int state = STATE_DISABLED;
  std::string title;
  std::vector<std::shared_ptr<AdData>> ads;
  std::shared_ptr<AdLocation> location_showing;
  std::shared_ptr<AdData> ad_showing;
  bool ad_started = false;
  bool ad_completed = false;
  float ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
  int max_interstitial_attempts = 0;
  int max_interstitial_video_attempts = 0;
  int max_rewarded_video_attempts = 0;
  int max_panel_attempts = 0;
  int max_banner_attempts = 0;
  int max_in_game_attempts = 0;
  bool test_mode = false;
  engine::DateTime ad_show_start;
  std::optional<AppConfigAdImpressionRate> ad_impression_rate;

 protected:
  // The in-game ad units joining and leaving the scene.
  virtual void OnAddInGameAdUnit(const engine::Handle<engine::Component>& _ad_unit) {}
  virtual void OnRemoveInGameAdUnit(const engine::Handle<engine::Component>& _ad_unit) {}

  // The configured revenue rate of an ad type; false with 0 without rates or for another type.
  bool TryGetImpressionRate(const std::string& _ad_type, double& rate) const;

 private:
  template <class Step>
  void ForMatchingUnits(const std::optional<std::string>& _key, const std::string& _type, Step step);
  int add_in_game_subscription_ = 0;
  int remove_in_game_subscription_ = 0;
  void TrackEventUnguarded(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type,
                           const ImpressionData* _impression_data, bool _track_to_third_parties);
};

}  // namespace Kestrova::Ads
