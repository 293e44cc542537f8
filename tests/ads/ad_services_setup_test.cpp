/*
 * Checks how the orchestrator turns a configuration into locations, shared units and started
 * connectors, and what it does when part of that is missing or fails. Most tests build the
 * configuration from the fixture's helpers, let the orchestrator read it, then inspect its static
 * lists and the scripted connectors' counters. The later tests cover impression rates, pausing and
 * in-game units, and need no started orchestrator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/no_fill_wrapper.h"
#include "engine/object.h"

namespace {

// A scene component standing for an in-game ad unit.
class UnitProbe : public engine::Component {
  ENGINE_CLASS(UnitProbe, engine::Component)
};

using Kestrova::AppConfig;
using Kestrova::Ads::AdData;
using Kestrova::Ads::AdServices;

class AdServicesSetupTest : public AdServicesFixture {
 protected:
  // The connectors have to be registered before a test applies the configuration, because a
  // network in it starts only if a connector with its id is known.
  void SetUp() override {
    AdServicesFixture::SetUp();
    sa = Connector(3, "SA");
    kz = Connector(4, "KZ");
    oa = Connector(17, "OA");
    broken = Connector(7, "IS");
    broken->throws_on_init = true;
  }
  // Three networks that start (one not allowed over the age limit), one that fails to start, one
  // without a connector; two locations sharing a unit, one location of the unknown network.
  static std::string Fixture() {
    return Config({Net(3, "SA"), Net(4, "KZ", false), Net(17, "OA"), Net(7, "IS"), Net(99, "Nobody")},
                  {Location("between_scenes", 1,
                            {Ad(3, "sa1", "interstitial", 1, 50), Ad(17, "oa1", "video", 1, 50),
                             Ad(17, "off", "video", 1, 50, false)}),
                   Location("movie_theater", 2, {Ad(17, "oa1", "video"), Ad(4, "kz1", "video")}),
                   Location("start_panel", 3, {Ad(99, "x", "panel")})},
                  R"(, "first_ad_delay": 45, "next_ad_delay": 80, "forced_video_ad_interval": 300)");
  }
  // Gives each location as keyword, network id and unit key in list order, so one comparison
  // checks content and order. A placeholder has an empty key, so its text ends in a colon.
  std::vector<std::string> Locations() {
    std::vector<std::string> names;
    for (const auto& location : AdServices::ad_locations)
      names.push_back(location->keyword->keyword + ":" + std::to_string(location->ad->ad_network_id) + ":" +
                      location->ad->key);
    return names;
  }
  std::shared_ptr<test_support::ScriptedAdService> sa, kz, oa, broken;
};

TEST_F(AdServicesSetupTest, BuildsLocationsAndSharedUnitsFromTheConfiguration) {
  ASSERT_TRUE(Start(Fixture()));
  // Two of the three between_scenes ads are enabled and movie_theater has two, which makes four.
  // Each of these two keywords then gets one placeholder of network 28, which makes six.
  EXPECT_EQ(Locations(),
            (std::vector<std::string>{"between_scenes:3:sa1", "between_scenes:17:oa1", "movie_theater:17:oa1",
                                      "movie_theater:4:kz1", "between_scenes:28:", "movie_theater:28:"}))
      << "the disabled ad and the unknown network's location are gone; placeholders last";
  ASSERT_EQ(AdServices::ad_locations[1]->ad, AdServices::ad_locations[2]->ad)
      << "one unit for the same network, key, type";
  EXPECT_EQ(AdServices::ad_locations[1]->ad->location(), AdServices::ad_locations[2]) << "the last location built";
  EXPECT_EQ(oa->ads.size(), 1u);
  // Six locations, two of which share oa1, leave five units.
  EXPECT_EQ(AdServices::unique_ads.size(), 5u);
  ASSERT_EQ(AdServices::ad_services.size(), 4u) << "SA, KZ, OA and the placeholder connector";
  EXPECT_EQ(AdServices::ad_services.back()->service_id, 28) << "the no-fill connector comes last";
  EXPECT_EQ(broken->inits, 1);
  EXPECT_EQ(CountLogged("Failed to add ad service ID: IS with error: no SDK"), 1);
  EXPECT_EQ(CountLogged("Inner Exception: the SDK is missing"), 1);
  EXPECT_EQ(CountLogged("AdServices.ReadAppConfig 3"), 1);
  EXPECT_EQ(AdServices::forced_ads_timeout, 45);
  EXPECT_EQ(AdServices::next_ad_delay, 80);
  EXPECT_EQ(AdServices::forced_location_delay, 300);
  // The one configured interval of 300 sets both the delay and the first branch-end wait, so a
  // branch end cannot show an ad right after the start.
  EXPECT_EQ(AdServices::forced_location_branch_end_timeout, 300);
  const auto* placeholder = AdServices::ad_locations[4].get();
  // This is the largest 32-bit signed value, so no configured ad can have a higher priority number
  // than the placeholder.
  EXPECT_EQ(placeholder->priority, 2147483647);
  EXPECT_EQ(placeholder->fill_rate, 50) << "the first ad's";
  EXPECT_EQ(placeholder->ad->state, AdData::STATE_LOADED);
  // The real units are asked to load only in the frame after the configuration was read; without
  // this step the log could not show them as loaded.
  Step();
  EXPECT_EQ(AdServices::GetAdsLogForLocation("movie_theater"),
            "movie_theater: OA video (<b><color=green>+</color></b>)\n"
            "movie_theater: KZ video (<b><color=green>+</color></b>)\n"
            "movie_theater: NoFill video (<b><color=green>+</color></b>)\n");
}

TEST_F(AdServicesSetupTest, OverTheAgeLimitANetworkWithoutNoCompIsDroppedWithItsAds) {
  // Start is not used here because the age answer has to arrive between applying the configuration
  // and the first step. It is given before the privacy settings are reported as collected, so it
  // is known when the networks are chosen.
  AdServices::WaitForPrivacySettings(false);
  AdServices::Init();
  ASSERT_TRUE(AppConfig::InitData(Fixture()));
  AdServices::SetAgeOverKidsProtectionLimit(true);
  AdServices::PrivacySettingsCollected();
  Steps(2);
  ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(kz->inits, 0);
  EXPECT_EQ(kz->max_rewarded_video_attempts, 0) << "no SetData either (it would give -1)";
  for (const auto& location : AdServices::ad_locations) EXPECT_NE(location->ad->ad_network_id, 4);
}

TEST_F(AdServicesSetupTest, ReadingTheConfigurationAgainAttachesEachUnitOnceAndKeepsOnePlaceholderConnector) {
  ASSERT_TRUE(Start(Fixture()));
  // Putting the state back makes the next step read the same configuration a second time, over the
  // lists left by the first reading.
  AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
  Step();
  ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(oa->inits, 1) << "started once";
  EXPECT_EQ(oa->ads.size(), 1u);
  EXPECT_EQ(AdServices::unique_ads.size(), 5u);
  EXPECT_EQ(std::count_if(AdServices::ad_services.begin(), AdServices::ad_services.end(),
                          [](const auto& s) { return s->service_id == 28; }),
            1);
  // Six locations from the first reading plus the four configured ones make ten.
  EXPECT_EQ(AdServices::ad_locations.size(), 10u) << "the configured locations are appended again, no placeholder";
  // A unit attached to its connector twice would be found twice here, and its attempt count would
  // go to 2.
  oa->SetAdFailedToLoad("oa1", "video");
  EXPECT_EQ(oa->ads[0]->attempt, 1) << "one failure counts once";
}

TEST_F(AdServicesSetupTest, ImpressionRatesByCountry) {
  ASSERT_TRUE(AppConfig::InitData(Config({}, {}, R"(, "ad_rates_by_ad_network": [
      {"ad_service_id": 17, "rates_by_country": [{"country": "us;gb", "video": 1}, {"country": "us; de", "video": 2},
                                                  {"country": "ALL", "video": 3}]},
      {"ad_service_id": 3, "rates_by_country": [{"country": "fr", "video": 4}]}])")));
  struct Case {
    std::string country;
    int network;
    double video;  // -1: none
  };
  // The entries are tried in order and the first match wins, so us gives 1 although the second
  // entry lists it too. Case is ignored, but the text is split at semicolons without trimming:
  // "us; de" holds " de" with its space, so de falls through to ALL and gives 3. Network 3 has no
  // ALL entry and network 9 has no rates, so JP and GB find nothing there.
  const Case cases[] = {{"GB", 17, 1}, {"us", 17, 1}, {"de", 17, 3}, {" de", 17, 2},
                        {"JP", 17, 3}, {"FR", 3, 4},  {"JP", 3, -1}, {"GB", 9, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country + " " + std::to_string(c.network));
    const auto rate = AdServices::GetAdImpressionRate(c.country, c.network);
    EXPECT_EQ(rate ? rate->video : -1, c.video);
  }
  // With no settings applied the lookup gives an empty result, even for a pair that had a rate
  // before.
  AppConfig::settings.reset();
  EXPECT_FALSE(AdServices::GetAdImpressionRate("GB", 17));
}

TEST_F(AdServicesSetupTest, APausedConnectorThatFailsIsLoggedAndTheOthersArePaused) {
  struct Pausing : test_support::ScriptedAdService {
    using ScriptedAdService::ScriptedAdService;
    void OnApplicationPause(bool paused) override {
      if (fails) throw std::runtime_error("pause refused");
      pauses.push_back(paused);
    }
    bool fails = false;
    std::vector<bool> pauses;
  };
  auto first = std::make_shared<Pausing>(5, "first");
  first->fails = true;
  auto second = std::make_shared<Pausing>(6, "second");
  // The failing connector stands first, so the second is paused only if the exception is caught
  // for each connector and not around the whole loop.
  AdServices::ad_services = {first, second};
  AdServices::OnApllicationPause(true);
  EXPECT_EQ(second->pauses, std::vector<bool>{true});
  EXPECT_EQ(CountLogged("AdServices.OnApllicationPause: first: pause refused"), 1);
}

TEST_F(AdServicesSetupTest, InGameUnitsRegisterOnceAndReachTheConnectors) {
  struct Watching : test_support::ScriptedAdService {
    using ScriptedAdService::ScriptedAdService;
    void OnAddInGameAdUnit(const engine::Handle<engine::Component>&) override { ++added; }
    void OnRemoveInGameAdUnit(const engine::Handle<engine::Component>&) override { ++removed; }
    int added = 0, removed = 0;
  };
  auto watching = std::make_shared<Watching>(5, "w");
  auto object = engine::Object::Create("unit");
  engine::Handle<engine::Component> unit = object->AddComponent<UnitProbe>()->handle();
  AdServices::AddInGameAdUnit(unit);
  AdServices::AddInGameAdUnit(unit);
  EXPECT_EQ(watching->added, 1);
  // The second add of the same handle leaves the list at one entry.
  EXPECT_EQ(AdServices::GetInGameAdUnits().size(), 1u);
  AdServices::RemoveInGameAdUnit(unit);
  AdServices::RemoveInGameAdUnit(unit);
  EXPECT_EQ(watching->removed, 1);
  EXPECT_TRUE(AdServices::GetInGameAdUnits().empty());
}

}  // namespace
