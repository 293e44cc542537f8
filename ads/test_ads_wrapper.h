#pragma once

#include <functional>
#include <memory>

#include "ads/ad_service.h"
#include "core/config/app_config_ad_network.h"

namespace Kestrova::Ads {

// Test ads, with no ad network behind them: loads succeed half a second later, and a full-screen
// "ad" is the TestAdsController's popup naming its type and location, closed completed or not by
// its two buttons. A panel only turns the controller's test panel on. Added by AdServices.SetupTestAds.
class TestAdsWrapper : public AdService {
 public:
  static constexpr int TRIES_LIMIT = 5;

  TestAdsWrapper();
  ~TestAdsWrapper() override;

  // Seconds from a load to its result.
  static constexpr float RandomLoadTime() { return 0.5f; }

  // Needs the scene's TestAdsController (throws std::runtime_error without one).
  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  // Opens the popup once the shown location is known (no failure time-out here).
  void Update() override;
  void HidePanelAd(bool show_animation) override;
  void EventAdClosed(bool _completed) { AdCompleted(_completed); }

  // A configuration entry of the test network (nothing here calls it).
  static AppConfigAdNetwork GetAdnetworkParameters();

  int tries_counter = 0;
  bool try_show_ad = false;

 private:
  // Runs `_action` on the main thread `_seconds` later, unless this connector has gone by then.
  void InvokeAfter(std::function<void()> _action, float _seconds);
  void TryShowAd();

  // Held by this connector only; the delayed calls and the popup's close callback check it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Kestrova::Ads
