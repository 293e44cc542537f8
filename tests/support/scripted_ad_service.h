#pragma once

// A connector of the tests whose loads and shows the test drives: registered like any connector,
// it loads at once (or leaves the load to the test), shows for a number of the orchestrator's
// steps and closes completed or not. `ScriptedAds::Enable` gives a running orchestrator with one
// location per keyword served by it.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "core/app_config.h"

namespace test_support {

class ScriptedAdService : public Kestrova::Ads::AdService {
 public:
  explicit ScriptedAdService(int id = kId, std::string name = "Scripted") : AdService(id, std::move(name)) {}
  static constexpr int kId = 19;  // a network id no connector of the game uses

  // ---- What the test scripts ----
  bool starts = true;  // Init makes it ready
  bool throws_on_init = false;
  bool loads = true;  // LoadAd reports the unit loaded at once (else it stays loading)
  bool throws_on_load = false;
  bool shows = true;  // ShowAd starts showing
  bool throws_on_show = false;
  bool completed = true;  // the shown ad closes completed
  int frames_open = 1;    // orchestrator steps the ad stays open (at least 1)
  bool empties_after_show = false;

  // ---- What it saw ----
  std::vector<std::string> requests;  // "LoadAd(key,type)", "ShowAd(keyword)", "HidePanelAd(flag)", oldest first
  std::vector<std::string>* journal = nullptr;  // when set, the key of every unit it is asked to show
  int inits = 0;

  // Ready (or not) from now on; a showing ad is not cut short, the change applies when it closes.
  void SetAvailable(bool available) {
    available_ = available;
    if (state != STATE_SHOWING_AD) state = available ? STATE_ENABLED : STATE_DISABLED;
  }

  void Init() override {
    ++inits;
    if (throws_on_init) {
      try {
        throw std::runtime_error("the SDK is missing");
      } catch (...) {
        std::throw_with_nested(std::runtime_error("no SDK"));
      }
    }
    if (starts && available_) state = STATE_ENABLED;
  }
  bool LoadAd(const std::shared_ptr<Kestrova::Ads::AdData>& ad, const Kestrova::Ads::AdPreferences*) override {
    requests.push_back("LoadAd(" + ad->key + "," + ad->type + ")");
    if (throws_on_load) throw std::runtime_error("load refused");
    ad->SetStartedLoading();
    if (loads) SetAdLoaded(ad->key, ad->type);
    return true;
  }
  bool ShowAd(const std::shared_ptr<Kestrova::Ads::AdData>& ad) override {
    const auto location = ad->location();
    requests.push_back("ShowAd(" + (location && location->keyword ? location->keyword->keyword : "") + ")");
    if (journal) journal->push_back(ad->key);
    if (throws_on_show) throw std::runtime_error("show refused");
    if (!shows || state != STATE_ENABLED) return false;
    AdService::ShowAd(ad);
    state = STATE_SHOWING_AD;
    frames_left_ = frames_open < 1 ? 1 : frames_open;
    if (empties_after_show) SetAdEmpty(ad->key, ad->type);
    return true;
  }
  void HidePanelAd(bool show_animation) override {
    requests.push_back(std::string("HidePanelAd(") + (show_animation ? "true" : "false") + ")");
  }
  void Update() override {
    if (state != STATE_SHOWING_AD || --frames_left_ > 0) return;
    AdCompleted(completed);
    if (!available_) state = STATE_DISABLED;
  }

  std::vector<std::string> ShowRequests() const {
    std::vector<std::string> shows_seen;
    for (const auto& r : requests)
      if (r.rfind("ShowAd", 0) == 0) shows_seen.push_back(r);
    return shows_seen;
  }

 private:
  int frames_left_ = 0;
  bool available_ = true;
};

struct ScriptedAds {
  // The orchestrator enabled over one scripted connector: every keyword a location with one loaded
  // "video" unit of it, interstitial and rewarded ads switched on, no forced-ad delay. Settings
  // already present are kept but for the ad switches.
  static std::shared_ptr<ScriptedAdService> Enable() {
    using Kestrova::AppConfig;
    using Kestrova::Ads::AdServices;
    auto connector = std::make_shared<ScriptedAdService>();
    AdServices::RegisterAdService(connector);
    if (!AppConfig::settings) AppConfig::settings.emplace();
    AppConfig::settings->ads_enabled = true;
    AppConfig::settings->interstitial_ads_enabled = true;
    AppConfig::settings->rewarded_ads_enabled = true;
    Kestrova::AppConfigAdNetwork network;
    network.ad_network_id = ScriptedAdService::kId;
    network.title = "Scripted";
    network.settings.emplace();
    network.settings->enabled = true;
    AppConfig::ad_networks = std::vector<Kestrova::AppConfigAdNetwork>{network};
    std::vector<Kestrova::AppConfigLocation> locations;
    int id = 1;
    for (const auto* keyword : Kestrova::Ads::AdLocation::all_locations) {
      Kestrova::AppConfigLocation location;
      location.keyword = keyword->keyword;
      location.location_id = id;
      Kestrova::AppConfigAd ad;
      ad.ad_id = id++;
      ad.ad_network_id = ScriptedAdService::kId;
      ad.enabled = true;
      ad.key = "key_" + keyword->keyword;
      ad.type = "video";
      location.ad.push_back(ad);
      locations.push_back(location);
    }
    AppConfig::ads = locations;
    // The set-up itself, without the consent package's blocker.
    const auto blockers = AdServices::initBlockers;
    AdServices::initBlockers.clear();
    AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
    AdServices::ReadAppConfig();
    AdServices::initBlockers = blockers;
    for (const auto& unit : connector->ads) unit->SetLoaded();
    AdServices::forced_ads_timeout = -1;
    AdServices::forced_location_branch_end_timeout = -1;
    return connector;
  }
};

}  // namespace test_support
