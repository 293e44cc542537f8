/*
 * Tests an ad connector's bookkeeping: the loading state and retry wait of its units, the
 * completion of a shown ad, and the events it counts and sends. AdUnitTest builds units and
 * locations on one PlainService, and AdServiceTest adds a tracker server that records the
 * requests. The tests move time themselves, through the clock or engine steps, so waits and
 * timeouts can be checked exactly. The tracker tests look at both ends of an event: the request
 * that arrives, and the stored count and AdsShownCounters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ads_shown_counters.h"
#include "ads/analytics_helper.h"
#include "core/config_fixture.h"
#include "core/saved_data.h"
#include "support/ad_tracker_server.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::AppConfigAdNetwork;
using Kestrova::AppConfigAdNetworkSettings;
using Kestrova::SavedData;
using Kestrova::Ads::AdData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdLocationKeyword;
using Kestrova::Ads::AdService;
using Kestrova::Ads::AdsShownCounters;
using Kestrova::Ads::AnalyticsHelper;
using Kestrova::Ads::ImpressionData;

// A connector of the tests: the base behaviour, the protected rate read made visible.
class PlainService : public AdService {
 public:
  using AdService::AdService;
  using AdService::TryGetImpressionRate;
};

// Units and locations of one connector, with the configuration's settings at hand.
class AdUnitTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The settings must exist before a test or AdServiceTest::SetUp writes to them.
    AppConfig::settings.emplace();
    service = std::make_shared<PlainService>(AdService::SERVICE_OVIKADS, "Ovik Ads");
  }
  std::shared_ptr<AdLocation> Location(const std::string& keyword, int ad_id = 5, int campaign_id = 9) {
    auto location = std::make_shared<AdLocation>();
    location->keyword = std::make_shared<AdLocationKeyword>(keyword);
    location->ad_id = ad_id;
    location->campaign_id = campaign_id;
    locations.push_back(location);
    return location;
  }
  // Links both ways, unit to location and location to ad, and lists the unit in the connector,
  // where the updates by type and key look for it.
  std::shared_ptr<AdData> Unit(const std::string& key, const std::string& type,
                               std::shared_ptr<AdLocation> location = nullptr) {
    if (!location) location = Location("between_scenes");
    auto unit = std::make_shared<AdData>(AdService::SERVICE_OVIKADS, key, key + "_nc", type, location);
    location->ad = unit;
    unit->SetAdService(service);
    service->ads.push_back(unit);
    return unit;
  }
  int StoredCount() { return SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY, 0); }

  std::shared_ptr<PlainService> service;
  // Keeps each location alive until the test ends, whether or not a unit holds on to it.
  std::vector<std::shared_ptr<AdLocation>> locations;
};

using AdDataTest = AdUnitTest;

// Each failure doubles the wait, 3, 6, then 12, while a load sets attempt to -1. The next emptying
// therefore brings it to 0, the value of a fresh unit, with no wait.
TEST_F(AdDataTest, FailuresBackOffThreeSixTwelveAndASuccessMakesTheNextEmptyImmediate) {
  auto unit = Unit("k", AdData::TYPE_VIDEO);
  EXPECT_EQ(unit->attempt, 0);
  EXPECT_EQ(unit->preload_timeout, 0);
  struct Step {
    int attempt;
    double wait;
  };
  for (const Step& step : {Step{1, 3}, Step{2, 6}, Step{3, 12}}) {
    SCOPED_TRACE(step.attempt);
    unit->SetStartedLoading();
    EXPECT_EQ(unit->state, AdData::STATE_LOADING);
    // During loading the field holds 10, whatever retry wait stood there before.
    EXPECT_EQ(unit->preload_timeout, 10);
    unit->SetFailedToLoad();
    EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
    EXPECT_EQ(unit->attempt, step.attempt);
    EXPECT_EQ(unit->preload_timeout, step.wait);
  }
  unit->SetStartedLoading();
  // This is 250.5 ms, so rounding up would show.
  engine->clock().Advance(0.2505);
  unit->SetLoaded();
  EXPECT_EQ(unit->state, AdData::STATE_LOADED);
  EXPECT_EQ(unit->attempt, -1);
  EXPECT_EQ(unit->LoadTimeInMS(), 250) << "whole milliseconds, truncated";
  unit->SetCached();
  unit->SetEmpty();  // emptied after its show
  EXPECT_EQ(unit->attempt, 0);
  EXPECT_EQ(unit->preload_timeout, 0) << "reloads at once";
  EXPECT_FALSE(unit->is_ad_cached) << "an emptied unit is no longer ready through its cached flag";
}

TEST_F(AdDataTest, TakesTheConnectorsAttemptLimitOfItsType) {
  AppConfigAdNetwork entry;
  entry.title = "net";
  entry.settings.emplace();
  // Each limit gets a different number, so a type that reads the wrong setting shows. The types
  // without a setting of their own get -1.
  entry.settings->max_interstitial_attempts = 1;
  entry.settings->max_interstitial_video_attempts = 2;
  entry.settings->max_rewarded_video_attempts = 3;
  entry.settings->max_panel_attempts = 4;
  entry.settings->max_banner_attempts = 5;
  entry.settings->max_in_game_attempts = 6;
  entry.settings->test_mode = 2;
  service->SetData(entry);
  EXPECT_TRUE(service->test_mode);
  struct Case {
    const char* type;
    int max_attempts;
  };
  const Case cases[] = {
      {"interstitial", 1}, {"interstitial_video", 2}, {"video", 3},     {"panel", 4}, {"banner", 5}, {"in_game", 6},
      {"static", -1},      {"playable", -1},          {"more_apps", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Unit("k", c.type)->max_attempts, c.max_attempts);
  }
  auto limited = Unit("k", "interstitial");
  EXPECT_TRUE(limited->CanLoadAd());
  // Emptying counts as an attempt: attempt goes from 0 to 1, which reaches the limit of 1.
  limited->SetEmpty();
  EXPECT_FALSE(limited->CanLoadAd()) << "one attempt allowed, one used";
}

// The tracker of the tests receives what TrackEvent sends.
class AdServiceTest : public AdUnitTest {
 protected:
  // The base SetUp comes first, since it creates the settings changed here. Platform and version
  // are fixed because they are part of the expected requests.
  void SetUp() override {
    AdUnitTest::SetUp();
    AppConfig::settings->ad_tracker_enabled = true;
    AppConfig::settings->ad_tracker_link = tracker.Link();
    AppConfig::platform_name = "android";
    engine->application().version = "2.4.1";
  }
  // Adds the tail that these tests expect on a tracker request, after the event's own parameters.
  std::string Expected(const std::string& query) {
    return "/track?" + query + "&platform=android&bundle_id=" + std::string(kBundleId) + "&app_version=2.4.1";
  }
  test_support::AdTrackerServer tracker;
};

// Three units separate the two filters: a and b share the type, a and panel share the key.
TEST_F(AdServiceTest, UnitUpdatesMatchTheTypeAndTheKeyOrEveryKeyWithoutOne) {
  auto a = Unit("a", AdData::TYPE_VIDEO);
  auto b = Unit("b", AdData::TYPE_VIDEO);
  auto panel = Unit("a", AdData::TYPE_PANEL);
  service->SetAdLoaded("b", AdData::TYPE_VIDEO);
  EXPECT_EQ(a->state, AdData::STATE_EMPTY);
  EXPECT_EQ(b->state, AdData::STATE_LOADED);
  service->SetAdLoaded(std::nullopt, AdData::TYPE_VIDEO);
  EXPECT_EQ(a->state, AdData::STATE_LOADED);
  EXPECT_EQ(panel->state, AdData::STATE_EMPTY) << "another type";
  EXPECT_EQ(service->GetAdState("a", AdData::TYPE_PANEL), AdData::STATE_EMPTY);
  EXPECT_EQ(service->GetAdState(std::nullopt, AdData::TYPE_VIDEO), AdData::STATE_LOADED);
  EXPECT_EQ(service->GetAdState(std::nullopt, AdData::TYPE_BANNER), -1) << "no unit of the type";
  EXPECT_EQ(service->GetAdState("c", AdData::TYPE_VIDEO), -1);

  service->SetAdCached("a", AdData::TYPE_PANEL);
  EXPECT_TRUE(panel->is_ad_cached);
  EXPECT_TRUE(service->ShowAd(panel));
  EXPECT_FALSE(panel->is_ad_cached) << "the cached ad is used up by its show";
  EXPECT_EQ(service->ad_showing, panel);
  EXPECT_EQ(service->location_showing, panel->location());

  service->SetAdCached(std::nullopt, AdData::TYPE_VIDEO);
  service->SetAdEmpty("a", AdData::TYPE_VIDEO);
  EXPECT_FALSE(a->is_ad_cached) << "no fill clears the cached flag";
  EXPECT_TRUE(b->is_ad_cached);
  // Unit a was emptied first, which took it from -1 to 0, so this failure makes it 1; b goes
  // straight from -1 to 0.
  service->SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
  EXPECT_EQ(a->attempt, 1);
  EXPECT_EQ(b->attempt, 0) << "from -1 after its load";
  EXPECT_FALSE(b->is_ad_cached);
}

TEST_F(AdServiceTest, AShownAdCountsAsCompletedAfterTheRewardTime) {
  AppConfig::settings->ad_reward_time = 10;
  struct Case {
    double seconds;
    bool reported;
    bool completed;
  };
  // 8 seconds fall short of the 10 second reward time and 12 exceed it; the last case completes at
  // 8 because the completion is reported.
  const Case cases[] = {{8, false, false}, {12, false, true}, {8, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    service->ShowAd(Unit("k", AdData::TYPE_VIDEO));
    // Set by hand, so that the return to STATE_ENABLED in AdCompleted can be seen.
    service->state = AdService::STATE_SHOWING_AD;
    engine->clock().Advance(c.seconds);
    service->AdCompleted(c.reported);
    EXPECT_EQ(service->state, AdService::STATE_ENABLED);
    EXPECT_EQ(service->ad_completed, c.completed);
  }
}

TEST_F(AdServiceTest, TheDefaultStepEndsAShownAdAfterFiveSecondsOfFramesOnlyWhileShowing) {
  service->ShowAd(Unit("k", AdData::TYPE_VIDEO));
  service->state = AdService::STATE_ENABLED;
  // 30 steps of 0.25 make 7.5 seconds, longer than the timeout, yet it must stay untouched.
  for (int i = 0; i < 30; ++i) {
    engine->Step(0.25f);
    service->Update();
  }
  EXPECT_EQ(service->ad_failed_timeout, AdService::AD_FAILED_TIMEOUT_ANDROID) << "not showing: no countdown";
  service->state = AdService::STATE_SHOWING_AD;
  // 19 steps make 4.75 seconds, just short of 5; the next step reaches 5 and ends the show. Steps
  // of 0.25 add up exactly in binary, so no rounding error moves the limit.
  for (int i = 0; i < 19; ++i) {
    engine->Step(0.25f);
    service->Update();
  }
  EXPECT_EQ(service->state, AdService::STATE_SHOWING_AD);
  engine->Step(0.25f);
  service->Update();
  EXPECT_EQ(service->state, AdService::STATE_ENABLED);
  EXPECT_TRUE(service->ad_completed) << "a show that never closed counts as completed";
}

TEST_F(AdServiceTest, ImpressionRatesByType) {
  // Starts at a value that no rate here has, so the 0 written on failure is visible.
  double rate = -1;
  EXPECT_FALSE(service->TryGetImpressionRate("video", rate)) << "no rates";
  EXPECT_EQ(rate, 0);
  Kestrova::AppConfigAdImpressionRate rates;
  rates.static_ = 1.5;
  rates.video = 2.5;
  service->SetAdImpressionRate(rates);
  EXPECT_TRUE(service->TryGetImpressionRate("static", rate));
  EXPECT_EQ(rate, 1.5);
  EXPECT_TRUE(service->TryGetImpressionRate("video", rate));
  EXPECT_EQ(rate, 2.5);
  // No in_game rate was set, and the 2.5 of the previous read must not remain.
  EXPECT_FALSE(service->TryGetImpressionRate("in_game", rate));
  EXPECT_EQ(rate, 0);
}

// Each case breaks one condition, and none may move the stored count or the counters, or reach the
// tracker.
TEST_F(AdServiceTest, MissingPartsOrUntrackedRequestsChangeNothingAndSendNothing) {
  auto location = Location("between_scenes");
  struct Case {
    const char* name;
    std::string event;
    std::string type;
    std::string title;
  };
  const Case cases[] = {{"no event", "", "video", "Ovik Ads"},
                        {"request, request tracking off", "request", "video", "Ovik Ads"},
                        {"no type", "show", "", "Ovik Ads"},
                        {"no title", "show", "video", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service->title = c.title;
    service->TrackEvent(c.event, location.get(), c.type, nullptr, true);
  }
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(AdsShownCounters::Current().total_shown, 0);
  // Requests arrive in their own time, so the check waits before it accepts that none came.
  EXPECT_TRUE(tracker.ReceivedAfterAWhile().empty());

  service->title = "Ovik Ads";
  AppConfig::settings->ad_requests_tracker_enabled = true;
  // The request counts once request tracking is on and the title is back. Without a location the
  // URL carries no ad id, key, location or campaign.
  service->TrackEvent("request", nullptr, "video", nullptr, false);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(tracker.Received(1),
            std::vector<std::string>{Expected("action=request&ad_network=Ovik%20Ads&ad_network_id=17&ad_type=video")});
}

// The parameters depend on the event: both shows carry ad_count and the load does not, and
// ad_source appears for the video show but not for the load, though both get the impression. The
// key is escaped, its space as %20 and its slash as %2F.
TEST_F(AdServiceTest, TrackerUrlsOfAShowAPanelAndALoad) {
  auto location = Location("between_scenes", 5, 9);
  Unit("key 1/a", AdData::TYPE_VIDEO, location);
  auto panel_location = Location("map_panel", 6, 10);
  Unit("p", AdData::TYPE_PANEL, panel_location);
  ImpressionData impression;
  impression.ad_source = "Big Net";
  service->TrackEvent("show", location.get(), "video", &impression, false);
  service->TrackEvent("show", panel_location.get(), "panel", nullptr, false);
  service->TrackEvent("load", location.get(), "video", &impression, false);
  const auto received = tracker.Received(3);
  ASSERT_EQ(received.size(), 3u);
  std::vector<std::string> sorted = received;  // the three requests may arrive in any order
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = {
      Expected("action=show&ad_network=Ovik%20Ads&ad_network_id=17&ad_type=video&ad_count=1&ad_source=Big%20Net"
               "&ad_id=5&ad_key=key%201%2Fa&ad_location=between_scenes&ad_campaign_id=9"),
      Expected("action=show&ad_network=Ovik%20Ads&ad_network_id=17&ad_type=panel&ad_count=0"
               "&ad_id=6&ad_key=p&ad_location=map_panel&ad_campaign_id=10"),
      Expected("action=load&ad_network=Ovik%20Ads&ad_network_id=17&ad_type=video"
               "&ad_id=5&ad_key=key%201%2Fa&ad_location=between_scenes&ad_campaign_id=9")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  EXPECT_EQ(StoredCount(), 3) << "every tracked event is counted, a load too";
  const AdsShownCounters counters = AdsShownCounters::Current();
  EXPECT_EQ(counters.rewarded_videos_shown, 1);
  EXPECT_EQ(counters.total_shown, 1) << "a panel is not a full-screen ad";
}

TEST_F(AdServiceTest, ShowsAreCountedByKind) {
  for (const char* type : {"interstitial", "interstitial_video", "video", "playable", "in_game", "panel", "video"})
    service->TrackEvent("show", nullptr, type, nullptr, false);
  service->TrackEvent("click", nullptr, "video", nullptr, false);
  const AdsShownCounters counters = AdsShownCounters::Current();
  EXPECT_EQ(counters.interstitials_shown, 1);
  EXPECT_EQ(counters.interstitial_videos_shown, 1);
  EXPECT_EQ(counters.rewarded_videos_shown, 2);
  EXPECT_EQ(counters.playables_shown, 1);
  EXPECT_EQ(counters.in_game_ads_shown, 1);
  // One interstitial, one interstitial video and two rewarded videos make 4; the playable, in-game
  // and panel shows and the click stay out of the total.
  EXPECT_EQ(counters.total_shown, 4);
}

// Counting does not depend on sending: the event reaches the stored count and the shown total even
// though no request goes out.
TEST_F(AdServiceTest, ATrackerLinkThatIsNotAbsoluteDropsOnlyTheRequest) {
  AppConfig::settings->ad_tracker_link = "";
  ImpressionData impression;
  EXPECT_NO_THROW(service->TrackEvent("show", Location("start").get(), "video", &impression, false));
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(AdsShownCounters::Current().total_shown, 1);
  EXPECT_EQ(CountLogged("AdService.TrackEvent: the ad tracker link is not an absolute URL"), 1);
  EXPECT_TRUE(tracker.ReceivedAfterAWhile().empty());
}

}  // namespace
