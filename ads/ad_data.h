#pragma once

#include <memory>
#include <string>

namespace Kestrova::Ads {

class AdLocation;
class AdService;

// One loadable ad unit of a network (network id, key, type), shared by every location that names
// it, with its load state and the back-off between failed loads.
class AdData {
 public:
  static constexpr int STATE_EMPTY = 0;
  static constexpr int STATE_LOADING = 1;
  static constexpr int STATE_LOADED = 2;
  static constexpr int DEFAULT_TIMEOUT_LENGHT = 3;
  // A load that has not ended after this many seconds counts as failed.
  static constexpr double LOAD_TIMEOUT = 10;

  static constexpr const char* TYPE_INTERSTITIAL = "interstitial";
  static constexpr const char* TYPE_INTERSTITIAL_VIDEO = "interstitial_video";
  static constexpr const char* TYPE_STATIC = "static";
  static constexpr const char* TYPE_VIDEO = "video";  // the rewarded video
  static constexpr const char* TYPE_BANNER = "banner";
  static constexpr const char* TYPE_MORE_APPS = "more_apps";
  static constexpr const char* TYPE_PANEL = "panel";
  static constexpr const char* TYPE_PLAYABLE = "playable";
  static constexpr const char* TYPE_IN_GAME = "in_game";

  AdData(int _ad_network_id, std::string _key, std::string _key_no_comp, std::string _type,
         std::shared_ptr<AdLocation> _ad_location);

  // The location the unit was last built or shown for, and its connector (none once gone).
  std::shared_ptr<AdLocation> location() const { return ad_location.lock(); }
  std::shared_ptr<AdService> service() const { return ad_service.lock(); }
  // The id of the unit's connector; its configured network's while it has none.
  int ServiceId() const;

  // Sets the connector and takes its attempt limit for this type.
  void SetAdService(const std::shared_ptr<AdService>& _ad_service);
  // The connector's limit for this type ("static", "playable", "more_apps" keep theirs).
  void SetMaxAttempts();
  void SetStartedLoading();
  void SetLoaded();
  void SetCached() { is_ad_cached = true; }
  // A failed or timed-out load: one more attempt, then the back-off wait. Also drops the cached
  // flag, so a unit whose network has nothing to show is no longer counted ready.
  void SetEmpty();
  void SetFailedToLoad() { SetEmpty(); }
  bool CanLoadAd() const { return max_attempts < 0 || attempt < max_attempts; }
  void UpdateAdLocation(const std::shared_ptr<AdLocation>& _ad_location) { ad_location = _ad_location; }
  int LoadTimeInMS() const { return load_time; }

  // Back-references: the location holds the unit and the connector its units, never the reverse.
  std::weak_ptr<AdLocation> ad_location;
  std::weak_ptr<AdService> ad_service;
  int ad_network_id = 0;
  int state = STATE_EMPTY;
  bool is_ad_cached = false;
  double preload_timeout = 0;
  int load_time = 0;
  std::string key;
  std::string key_no_comp;
  std::string type;
  int max_attempts = -1;
  int attempt = 0;
  double load_start = 0;

 private:
  // 0 for no failure, then 3 s doubled for every further one (3, 6, 12, 24 ...).
  static double GetTimeoutLenght(int _iteration);
  // Whole milliseconds since the last load started (truncated).
  int MillisecondsSinceLoadStart() const;
};

}  // namespace Kestrova::Ads
