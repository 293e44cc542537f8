/*
 * Checks the console's ads tab against scripted ad services: its status line, one row per ad unit,
 * the show button, and the privacy and last-ad texts. Tests put units into AdServices::unique_ads,
 * move the AppConfig and AdServices states, and run frames so that the tab polls and redraws. Rows
 * appear once the configuration is loaded and the ad services are enabled; until then a status
 * line stands in their place. The states and the unit list are static, while the fixture keeps the
 * services and locations alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "console_tabs_fixture.h"
#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "devtools/console/ad_service_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/scripted_ad_service.h"

namespace {

using namespace console_test;
using Kestrova::AppConfig;
using Kestrova::Ads::AdData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdService;
using Kestrova::Ads::AdServices;
using test_support::ScriptedAdService;

class ContentAdsTest : public ConsoleTabsFixture {
 protected:
  // The enabled network supplies the units that should get rows; the no-fill service exists to
  // show that its units get none.
  void SetUp() override {
    ConsoleTabsFixture::SetUp();
    network = std::make_shared<ScriptedAdService>(AdService::SERVICE_KIDOZ, "Kidoz");
    network->state = AdService::STATE_ENABLED;
    no_fill = std::make_shared<ScriptedAdService>(AdService::SERVICE_NO_FILL, "NoFill");
  }
  // Links unit, location and service to each other and registers the unit with its service. The
  // locations vector holds a shared pointer to each location, so it lives on whatever the unit
  // itself keeps. The id 4 is deliberately not zero, which lets a copied location be told from a
  // fresh one.
  std::shared_ptr<AdData> Unit(const std::shared_ptr<ScriptedAdService>& service, const std::string& key,
                               const std::string& type) {
    auto location = std::make_shared<AdLocation>();
    location->keyword = std::make_shared<const Kestrova::Ads::AdLocationKeyword>("movie_theater");
    location->location_id = 4;
    locations.push_back(location);
    auto unit = std::make_shared<AdData>(service->service_id, key, key + "_nc", type, location);
    location->ad = unit;
    unit->SetAdService(service);
    service->ads.push_back(unit);
    return unit;
  }
  // Both states are needed before the tab builds rows; either one alone leaves the status line up.
  void Ready() {
    AppConfig::SetState(AppConfig::STATE_LOADED);
    AdServices::SetState(AdServices::STATE_ENABLED);
  }
  std::vector<AdServiceData*> Rows() {
    std::vector<AdServiceData*> rows;
    // Empty handles and rows already removed are passed over, so the result counts live rows even
    // if the tab's vector still has old entries.
    for (const auto& row : Ads().ad_service_data)
      if (row && !row->IsRemoved()) rows.push_back(row->GetComponent<AdServiceData>());
    return rows;
  }
  static std::string RowTitle(AdServiceData& row) { return row.title_obj->GetComponent<engine::Text>()->text; }

  std::shared_ptr<ScriptedAdService> network;
  std::shared_ptr<ScriptedAdService> no_fill;
  std::vector<std::shared_ptr<AdLocation>> locations;
};

TEST_F(ContentAdsTest, TheStatusLineFollowsTheStatesUntilTheRowsAreBuiltOnce) {
  Start();
  const auto video = Unit(network, "v", "video");
  // The no-fill unit sits between the two real ones, so the later check covers both the skipping
  // and the kept order.
  AdServices::unique_ads = {video, Unit(no_fill, "", "interstitial"), Unit(network, "i", "interstitial")};
  struct Case {
    int config;
    int ads;
    const char* status;
  };
  // In order, on one tab: a state outside the table leaves the line as it was.
  const Case cases[] = {
      {AppConfig::STATE_LOADING, AdServices::STATE_ENABLED, "Loading AppConfig..."},
      {AppConfig::STATE_LOADED, AdServices::STATE_DISABLED, "Ad services are disabled."},
      {AppConfig::STATE_LOADED, AdServices::STATE_LOADING_CONFIG, "Loading ad services"},
      {AppConfig::STATE_LOADED, 7, "Loading ad services"},
      {AppConfig::STATE_LOADED, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS, "Loading ad services"},
      {AppConfig::STATE_LOADED, AdServices::STATE_SHOWING_AD, "Loading ad services"},
      {AppConfig::STATE_FAILED, AdServices::STATE_ENABLED, "Failed to load AppConfig."},
      {AppConfig::STATE_DISABLED, AdServices::STATE_ENABLED, "AppConfig is disabled."},
  };
  // The tab is opened only for the first case, and later cases just run a frame on it. The line
  // therefore carries over: the unknown state 7 follows STATE_LOADING_CONFIG and is expected to
  // show that state's text still.
  bool shown = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.config << ", " << c.ads);
    AppConfig::SetState(c.config);
    AdServices::SetState(c.ads);
    if (!shown)
      Show(Ads());
    else
      Frame();
    shown = true;
    ASSERT_TRUE(Ads().loading_app_config);
    EXPECT_EQ(Ads().loading_app_config->GetComponentInChildren<engine::Text>()->text, c.status);
    // No case pairs a loaded configuration with enabled ad services, so none of them may build
    // rows.
    EXPECT_TRUE(Ads().ad_service_data.empty());
    EXPECT_TRUE(Ads().waiting_for_app_config);
  }

  Kestrova::PrivacySettings::WaitForPrivacySettings(false);
  // Only the age is set here; consent was not given, so the text below expects False for it.
  Kestrova::PrivacySettings::SetAgeOverKidsProtectionLimit(true);
  Ready();
  Frame();
  EXPECT_FALSE(Ads().waiting_for_app_config);
  EXPECT_FALSE(Ads().loading_app_config);
  EXPECT_EQ(TextOf(Ads().consent_age_info), "Age over kids protection limit: True\nConsent to collect data: False");
  // Further frames in the ready state would reveal rows being built a second time.
  for (int i = 0; i < 3; ++i) Frame();
  // The no-fill placeholder gets no row; the others keep the list's order.
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->ad_data, video);
  // Finding the prefix at position 0 is a "starts with" test; the rest of the title depends on the
  // load attempts and has its own test.
  EXPECT_EQ(RowTitle(*rows[0]).rfind("Kidoz, type: video, ", 0), 0u);
  EXPECT_EQ(RowTitle(*rows[1]).rfind("Kidoz, type: interstitial, ", 0), 0u);
  // The ad services starting again do not bring the status line back.
  AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
  Frame();
  EXPECT_FALSE(Ads().loading_app_config);
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ContentAdsTest, ARowTellsTheLoadAttemptsAndTheNextLoad) {
  struct Case {
    int max_attempts;
    int attempt;
    int state;
    double preload_timeout;
    const char* text;
  };
  // Loads left are max_attempts minus attempt, with an attempt of -1 counted as 0: 3 and 2 leave
  // 1, 3 and -1 leave 3. A maximum of -1 means unlimited. The timeout matters only for an empty
  // unit with loads left: a unit loading or loaded shows 0.00s, and one with none left shows "next
  // session" even though its timeout is 12. A timeout of 0.125 is expected as 0.12, while 2.5
  // stays 2.5.
  const Case cases[] = {
      {-1, 0, AdData::STATE_EMPTY, 2.5,
       "Kidoz, type: video, max load attempts: unlimited, loads left: unlimited, next load: 2.5s."},
      {3, 3, AdData::STATE_EMPTY, 12,
       "Kidoz, type: video, max load attempts: 3, loads left: 0, next load: next session."},
      {3, -1, AdData::STATE_LOADED, 12, "Kidoz, type: video, max load attempts: 3, loads left: 3, next load: 0.00s."},
      {3, 1, AdData::STATE_LOADING, 6, "Kidoz, type: video, max load attempts: 3, loads left: 2, next load: 0.00s."},
      {3, 2, AdData::STATE_EMPTY, 0.125, "Kidoz, type: video, max load attempts: 3, loads left: 1, next load: 0.12s."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The unit has no location, so the text has to come from the unit and its service alone.
    AdData unit(AdService::SERVICE_KIDOZ, "k", "k_nc", "video", nullptr);
    unit.SetAdService(network);
    unit.max_attempts = c.max_attempts;
    unit.attempt = c.attempt;
    unit.state = c.state;
    unit.preload_timeout = c.preload_timeout;
    EXPECT_EQ(AdServiceData::RowText(unit), c.text);
  }
}

TEST_F(ContentAdsTest, TheStateButtonShowsTheLoadState) {
  Start();
  const auto unit = Unit(network, "v", "video");
  AdServices::unique_ads = {unit};
  Ready();
  Show(Ads());
  ASSERT_EQ(Rows().size(), 1u);
  // The reference is kept across all cases, so a state change has to update this row and not
  // replace it.
  AdServiceData& row = *Rows()[0];
  struct Case {
    int state;
    const char* label;
    engine::Color color;
  };
  // The order counts: the unknown state 9 must follow STATE_LOADED, whose label and colour it is
  // expected to keep.
  const Case cases[] = {{AdData::STATE_LOADING, "Loading", engine::Color::Yellow()},
                        {AdData::STATE_EMPTY, "Empty", engine::Color::White()},
                        {AdData::STATE_LOADED, "Loaded", engine::Color::Green()},
                        {9, "Loaded", engine::Color::Green()}};  // unknown: unchanged
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    unit->state = c.state;
    Frame();
    EXPECT_EQ(TextOf(row.ad_state_button_text), c.label);
    EXPECT_EQ(row.ad_state_button_image->color, c.color);
  }
}

TEST_F(ContentAdsTest, TheShowButtonShowsOnlyALoadedUnitThatItsConnectorTakes) {
  Start();
  const auto unit = Unit(network, "v", "video");
  AdServices::unique_ads = {unit};
  Ready();
  Show(Ads());
  AdServiceData& row = *Rows()[0];
  auto press = [&row] { row.object().FindChild("Show")->GetComponent<engine::Button>()->Press(); };

  // Three presses cover three outcomes. An empty unit sends no request at all; a loaded one sends
  // a request that the network turns down; the third request is accepted. Only the last may set
  // the active service.
  unit->state = AdData::STATE_EMPTY;
  press();
  network->shows = false;
  unit->state = AdData::STATE_LOADED;
  press();
  EXPECT_EQ(AdServices::active_service, nullptr);
  EXPECT_EQ(network->location_showing, nullptr);

  network->shows = true;
  press();
  EXPECT_EQ(AdServices::active_service, network);
  // The ad is shown at the unit's own location, which is why the recorded keyword is
  // "movie_theater" and not that of the debug location.
  EXPECT_EQ(network->location_showing, unit->location());
  // Two entries for three presses: the refused request is recorded too, and the press on the empty
  // unit is not.
  EXPECT_EQ(network->ShowRequests(), (std::vector<std::string>{"ShowAd(movie_theater)", "ShowAd(movie_theater)"}));
}

TEST_F(ContentAdsTest, TheDebugLocationIsStandAlone) {
  const auto unit = Unit(network, "v", "video");
  const auto location = AdServiceData::GenerateDebugAdLocation(unit);
  ASSERT_TRUE(location->keyword);
  EXPECT_EQ(location->keyword->keyword, "debug_console");
  EXPECT_EQ(location->ad, unit);
  // The sum checks four numbers at once; a copy of the unit's own location would bring its id of 4
  // along.
  EXPECT_EQ(location->location_id + location->campaign_id + location->ad_id + location->priority, 0);
  EXPECT_EQ(location->fill_rate, 0);
  EXPECT_EQ(unit->location(), locations.back());  // the unit's own location is untouched
}

TEST_F(ContentAdsTest, ReplacedUnitsGetNewRows) {
  Start();
  AdServices::unique_ads = {Unit(network, "old", "video")};
  Ready();
  Show(Ads());
  ASSERT_EQ(Rows().size(), 1u);
  // The orchestrator drops every unit (as test ads or a new reading of the configuration do).
  network->ads.clear();
  // With both lists cleared and unique_ads overwritten below, the test itself holds no pointer to
  // the old unit any more.
  locations.clear();
  auto replacement = Unit(network, "new", "interstitial");
  AdServices::unique_ads = {replacement};
  Frame();
  Frame();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // Compares the pointer, so a row still bound to the old unit fails even if there is just one
  // row.
  EXPECT_EQ(rows[0]->ad_data, replacement);
  EXPECT_EQ(RowTitle(*rows[0]).rfind("Kidoz, type: interstitial, ", 0), 0u);
}

TEST_F(ContentAdsTest, PrivacyChangesAndTheLastAdReachTheTab) {
  Start();
  Kestrova::PrivacySettings::WaitForPrivacySettings(false);
  struct Case {
    bool age_over;
    bool consent;
    const char* text;
  };
  // Consent counts only above the age limit: in the second case it is given, yet the text must say
  // False.
  for (const Case& c : {Case{true, true, "Age over kids protection limit: True\nConsent to collect data: True"},
                        Case{false, true, "Age over kids protection limit: False\nConsent to collect data: False"}}) {
    SCOPED_TRACE(c.text);
    Kestrova::PrivacySettings::SetAgeOverKidsProtectionLimit(c.age_over);
    Kestrova::PrivacySettings::SetDataCollectionConsent(c.consent);
    // Read without opening the tab or running a frame, so the text has to follow the privacy
    // change at once.
    EXPECT_EQ(TextOf(Ads().consent_age_info), c.text);
  }

  // The call goes to the console, and the result is looked for in the ads tab, which the console
  // has to pass it on to.
  Dc().UpdateLastAdInfo("Kidoz", "video", true);
  EXPECT_EQ(TextOf(Ads().last_ad_info),
            "Last completed ad info:\nAd network: Kidoz\nAd type: video\nReward given: True\n");
}

}  // namespace
