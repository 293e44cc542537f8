/*
 * Checks the console's ad statistics tab: six labels that follow the static timers and counters of
 * AdServices, and a button that swaps the configured ads for test ads with short timers and back.
 * The label test writes the AdServices values and states directly, then runs a frame so that the
 * tab refreshes its texts. Restoring the timers does not put old values back at once; it sends
 * AdServices to the loading state so that the configuration is read once more.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/test_ads_controller.h"
#include "console_tabs_fixture.h"
#include "core/app_config.h"
#include "devtools/console/ad_service_data.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "support/scripted_ad_service.h"

namespace {

using namespace console_test;
using Kestrova::AppConfig;
using Kestrova::Ads::AdService;
using Kestrova::Ads::AdServices;

class ContentStatsTest : public ConsoleTabsFixture {
 protected:
  std::vector<std::string> Labels() {
    ContentStats& tab = Stats();
    return {TextOf(tab.text_forced_ads_timeout),        TextOf(tab.text_forced_ads_branch_end_timeout),
            TextOf(tab.text_interstitial_show_counter), TextOf(tab.text_interstitial_video_show_counter),
            TextOf(tab.text_rewarded_show_counter),     TextOf(tab.text_total_ads_shown_counter)};
  }
  void PressTimers() { Stats().object().FindChild("Timers")->GetComponent<engine::Button>()->Press(); }
};

TEST_F(ContentStatsTest, TheLabelsShowTheTimersAndCountersWhileTheAdServicesAreEnabled) {
  Start();
  AdServices::forced_ads_timeout = 0.5;
  AdServices::forced_location_branch_end_timeout = 12.345;
  AdServices::interstitials_shown = 2;
  AdServices::interstitial_videos_shown = 3;
  AdServices::rewarded_videos_shown = 4;
  AdServices::total_shown = 5;
  AppConfig::SetState(AppConfig::STATE_LOADED);
  // The values are set already, but in this state each label must say that the services are not
  // initialized instead of showing them.
  AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
  Show(Stats());
  EXPECT_EQ(
      Labels(),
      (std::vector<std::string>{
          "Forced Ads Timeout: AdServices Not Initialized", "Forced Ads Branch End Timeout: AdServices Not Initialized",
          "Interstitials Shown: AdServices Not Initialized", "Interstitial Videos Shown: AdServices Not Initialized",
          "Rewarded Videos Shown: AdServices Not Initialized", "Total Ads Shown: AdServices Not Initialized"}));
  AdServices::SetState(AdServices::STATE_ENABLED);
  Frame();
  // Times are rounded to two decimals and lose a leading zero: 0.5 gives ".5" and 12.345 gives
  // "12.35".
  const std::vector<std::string> shown{"Forced Ads Timeout: .5",   "Forced Ads Branch End Timeout: 12.35",
                                       "Interstitials Shown: 2",   "Interstitial Videos Shown: 3",
                                       "Rewarded Videos Shown: 4", "Total Ads Shown: 5"};
  EXPECT_EQ(Labels(), shown);
  // While an ad shows the labels keep their values.
  AdServices::SetState(AdServices::STATE_SHOWING_AD);
  AdServices::forced_ads_timeout = 0;
  AdServices::total_shown = 6;
  Frame();
  EXPECT_EQ(Labels(), shown);
  AdServices::SetState(AdServices::STATE_ENABLED);
  Frame();
  // A timeout of 0 is shown as words, not as a number. Both values were changed during the ad and
  // appear only now.
  EXPECT_EQ(Labels()[0], "Forced Ads Timeout: Ready To Show");
  EXPECT_EQ(Labels()[5], "Total Ads Shown: 6");
}

TEST_F(ContentStatsTest, TheTimerSwitchPutsTestAdsInPlaceAndHasTheConfigurationReadAgain) {
  Start();
  auto controller = engine::Object::Create("TestAds")->AddComponent<Kestrova::Ads::TestAdsController>();
  controller->test_ad_prefab = engine->resources().Load<engine::Prefab>("Popups/TestAdsPopup");
  ASSERT_TRUE(controller->test_ad_prefab);
  AppConfig::settings.emplace();
  AppConfig::settings->next_ad_delay = 30;
  AppConfig::settings->forced_video_ad_interval = 120;
  // The scripted ads are enabled and the settings filled before STATE_LOADED, because that change
  // brings AdServices to the enabled state at once, with no frame in between.
  const auto scripted = test_support::ScriptedAds::Enable();
  AppConfig::SetState(AppConfig::STATE_LOADED);
  ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  std::size_t configured = 0;  // the no-fill placeholders get no row
  // Adds 1 for each unit that is not a placeholder. The count must exceed 1, or the drop to a
  // single test unit further down would prove nothing.
  for (const auto& unit : AdServices::unique_ads) configured += unit->ad_network_id != AdService::SERVICE_NO_FILL;
  ASSERT_GT(configured, 1u);
  Show(Ads());
  ASSERT_EQ(Ads().ad_service_data.size(), configured);

  Show(Stats());
  EXPECT_EQ(TextOf(Stats().shortened_timers_text), "Shorten Timers");
  PressTimers();
  EXPECT_TRUE(Stats().shortened_timers);
  EXPECT_EQ(TextOf(Stats().shortened_timers_text), "Restore Timers");
  EXPECT_EQ(AdServices::next_ad_delay, 1);
  EXPECT_EQ(AdServices::forced_location_delay, 1);
  EXPECT_EQ(AdServices::forced_ads_timeout, 5);
  EXPECT_EQ(AdServices::forced_location_branch_end_timeout, 5);
  ASSERT_EQ(AdServices::unique_ads.size(), 1u);  // the scripted units are all videos
  EXPECT_EQ(AdServices::unique_ads[0]->service()->service_id, AdService::SERVICE_TEST_ADS);

  // The rows outlive the units they showed and follow the new list.
  Show(Ads());
  Frame();
  std::vector<std::string> titles;
  // The list can still hold empty or removed rows, so only the live ones are counted.
  for (const auto& row : Ads().ad_service_data)
    if (row && !row->IsRemoved())
      titles.push_back(row->GetComponent<AdServiceData>()->title_obj->GetComponent<engine::Text>()->text);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("Test ads, type: video, max load attempts: unlimited", 0), 0u);

  Show(Stats());
  PressTimers();
  EXPECT_FALSE(Stats().shortened_timers);
  EXPECT_EQ(TextOf(Stats().shortened_timers_text), "Shorten Timers");
  EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG);

  // The orchestrator's next step reads the configuration again: its delays and connector are back.
  GameFrame();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(AdServices::next_ad_delay, 30);
  // The 120 comes from forced_video_ad_interval in the settings, which feeds this delay under
  // another name.
  EXPECT_EQ(AdServices::forced_location_delay, 120);
  // Every unit that is not a placeholder must use the same scripted service again, and the count
  // shows that none was lost.
  std::size_t restored = 0;
  for (const auto& unit : AdServices::unique_ads)
    if (unit->ad_network_id != AdService::SERVICE_NO_FILL) {
      EXPECT_EQ(unit->service(), scripted);
      ++restored;
    }
  EXPECT_EQ(restored, configured);
}

}  // namespace
