/*
 * Imitates an ad network without any SDK. Loads succeed after a random delay, and a full-screen
 * show only raises a flag that Update acts on later, once the showing location is known. The popup
 * is opened by TestAdsController, whose close callback, installed in Init, brings the outcome back
 * here. Init must therefore run after the controller exists.
 */
#include "ads/test_ads_wrapper.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "ads/ad_location.h"
#include "ads/ovik_pulse_listener.h"
#include "ads/test_ads_controller.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::Ads {

namespace {

bool IsFullScreen(const std::string& type) {
  return type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_VIDEO;
}

}  // namespace

TestAdsWrapper::TestAdsWrapper() : AdService(SERVICE_TEST_ADS, "Test ads") {}

TestAdsWrapper::~TestAdsWrapper() = default;

void TestAdsWrapper::Init() {
  auto* controller = TestAdsController::instance.get();
  if (!controller) throw std::runtime_error("TestAdsWrapper.Init: no TestAdsController in the scene");
  // The callback holds a raw `this`, and the controller can outlive the connector. The weak token
  // expires with the connector and turns a late close into nothing.
  std::weak_ptr<bool> alive = alive_;
  controller->SetCloseCallback([this, alive](bool completed) {
    if (alive.lock()) EventAdClosed(completed);
  });
  state = STATE_ENABLED;
  max_interstitial_attempts = -1;
  max_interstitial_video_attempts = -1;
  max_rewarded_video_attempts = -1;
  max_panel_attempts = -1;
  max_banner_attempts = -1;
  max_in_game_attempts = -1;
  test_mode = false;
}

bool TestAdsWrapper::LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) {
  if (!_ad || _ad->state != AdData::STATE_EMPTY) return false;
  _ad->SetStartedLoading();
  const std::string type = _ad->type;
  if (!IsFullScreen(type) && type != AdData::TYPE_PANEL) return false;  // stays loading until its time-out
  // Held weakly, so a pending load does not keep the unit alive; if it is gone, only the load
  // report is skipped.
  std::weak_ptr<AdData> unit = _ad;
  InvokeAfter(
      [this, unit, type] {
        SetAdLoaded(std::nullopt, type);
        if (const auto loaded = unit.lock())
          OvikPulseListener::TrackAdLoaded(loaded->LoadTimeInMS(), loaded->state == AdData::STATE_LOADED, std::nullopt,
                                           loaded->attempt, title, loaded->type);
      },
      RandomLoadTime());
  return true;
}

void TestAdsWrapper::InvokeAfter(std::function<void()> _action, float _seconds) {
  // The wait runs on the dispatcher's frame clock, so the result lands on the main thread in the first
  // frame at least `_seconds` (whole milliseconds) later; nothing runs once the connector is gone.
  const double wait = std::round(static_cast<double>(_seconds) * 1000.0) / 1000.0;
  std::weak_ptr<bool> alive = alive_;
  engine::Engine::Current().dispatcher().PostAfter(wait, [alive, action = std::move(_action)] {
    if (alive.lock()) action();
  });
}

bool TestAdsWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  AdService::ShowAd(_ad);
  if (!_ad) return false;
  if (IsFullScreen(_ad->type)) {
    state = STATE_SHOWING_AD;
    // The popup is not opened here but from Update, because `location_showing` may not be set yet.
    // The counter starts afresh for each show.
    try_show_ad = true;
    tries_counter = 0;
    // Emptied as soon as it is shown, so the unit can be loaded again while the popup is still
    // open.
    _ad->SetEmpty();
    UpdateSessionAdStats(EVENT_SHOW, _ad->type);
    return true;
  }
  if (_ad->type == AdData::TYPE_PANEL) {
    // The connector stays enabled, so the orchestrator ends the request at its next step.
    if (auto* controller = TestAdsController::instance.get()) controller->ShowPanelAd();
    return true;
  }
  return false;
}

void TestAdsWrapper::Update() {
  if (try_show_ad) TryShowAd();
}

// Waits for the location, one attempt per Update. The first TRIES_LIMIT attempts without one just
// return; the next gives up waiting and opens the popup with "undefined" for both texts. Either
// way the flag is cleared first, so a show opens at most one popup.
void TestAdsWrapper::TryShowAd() {
  std::string type;
  std::string location;
  if (location_showing) {
    try_show_ad = false;
    // A location without an ad or keyword gives an empty text instead of a null access.
    type = location_showing->ad ? location_showing->ad->type : std::string();
    location = location_showing->keyword ? location_showing->keyword->keyword : std::string();
  } else {
    ++tries_counter;
    if (tries_counter <= TRIES_LIMIT) return;
    try_show_ad = false;
    type = "undefined";
    location = "undefined";
  }
  auto* controller = TestAdsController::instance.get();
  if (!controller) {
    // The popup cannot open: the ad ends at once, not completed, instead of holding the game.
    engine::GetLog().Error("TestAdsWrapper.TryShowAd: no TestAdsController in the scene");
    AdCompleted(false);
    return;
  }
  controller->ShowAd(type, location);
}

void TestAdsWrapper::HidePanelAd(bool show_animation) {
  if (auto* controller = TestAdsController::instance.get()) controller->HidePanelAd();
}

// Builds the network's configuration in code, enabled and allowed for both age groups, with empty
// keys because no SDK is started.
AppConfigAdNetwork TestAdsWrapper::GetAdnetworkParameters() {
  AppConfigAdNetwork network;
  network.ad_network_id = SERVICE_TEST_ADS;
  network.keyword = "testads";
  network.title = "Test Ads";
  AppConfigAdNetworkSettings settings;
  settings.enabled = true;
  settings.test_mode = 0;
  settings.allow_no_comp = true;
  settings.key1 = settings.key2 = settings.key3 = "";
  settings.key1_no_comp = settings.key2_no_comp = settings.key3_no_comp = "";
  network.settings = settings;
  return network;
}

}  // namespace Kestrova::Ads
