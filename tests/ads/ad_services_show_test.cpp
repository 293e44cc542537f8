/*
 * Checks which ad is shown for a location, when the caller hears the result and how long the next
 * forced ad has to wait. Every test starts from an enabled orchestrator with two loaded
 * connectors, calls ShowAd or CanShowAd, and steps in quarter-second frames. The connectors write
 * their show attempts to a shared journal, and the finish callback appends to results, so order
 * and number of calls can both be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "engine/object.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::AdShowParameters;

// Exists only to supply a component handle for an in-game request.
class InGameUnitProbe : public engine::Component {
  ENGINE_CLASS(InGameUnitProbe, engine::Component)
};

// Two networks serving every location used here; next ad 30 s, branch-end interval 100 s.
class AdServicesShowTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    first = Connector(4, "first");
    second = Connector(7, "second");
    std::vector<std::string> locations;
    int id = 1;
    // Both networks serve each keyword, and the lower priority number is tried first, so "a" of
    // the first connector comes before "b" of the second.
    for (const char* keyword : {"between_scenes", "forced", "movie_theater", "start_panel", "in_game"})
      locations.push_back(Location(keyword, id++, {Ad(4, "a", "video", 1), Ad(7, "b", "video", 2)}));
    ASSERT_TRUE(Start(Config({Net(4, "first"), Net(7, "second")}, locations,
                             R"(, "next_ad_delay": 30, "forced_video_ad_interval": 100)")));
    Step();  // loads, and the first-ad delay (0) runs out
  }
  AdServices::OnAdFinished Record() {
    // Appending instead of storing the last value lets a test notice a callback that comes twice.
    return [this](bool completed) { results.push_back(completed); };
  }
  std::shared_ptr<test_support::ScriptedAdService> first, second;
  std::vector<bool> results;
};

TEST_F(AdServicesShowTest, TriesTheNextCandidateWhenOneDeclinesOrThrows) {
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws);
    // In the first pass the connector declines. In the second it is willing to show but throws, so
    // only the exception can move the request on to the next candidate.
    first->shows = throws;
    first->throws_on_show = throws;
    journal.clear();
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, Record()));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AdServices::active_service, second);
    // The second connector's ad has to close before the next pass can show another.
    Steps(2);
    ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  }
  EXPECT_EQ(CountLogged("Failed to show ad from ad service ID: first with error: show refused"), 1);
  EXPECT_EQ(CountLogged("AdServices.ShowAd, service: 7, no_comp: False, data: False"), 2);
}

TEST_F(AdServicesShowTest, TheCallbackComesInTheFirstStepAfterTheConnectorClosesTheAd) {
  first->frames_open = 3;
  first->completed = false;
  // Set beforehand so that the check after ShowAd proves the flag was cleared and not just left at
  // false.
  AdServices::ad_completed = true;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, Record()));
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
  EXPECT_FALSE(AdServices::ad_completed) << "cleared when the ad starts";
  Steps(2);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(engine->audioListener().volume, 0.0f);
  Step();  // the connector closes the ad in this step; the orchestrator ends it in the same step
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(AdServices::active_service, nullptr);
  Steps(3);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(engine->audioListener().volume, 1.0f);
}

TEST_F(AdServicesShowTest, ForcedAndBranchEndDelays) {
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END, false)) << "the configured first interval";
  // A negative timeout counts as run out, which spares the test the first 100 s.
  AdServices::forced_location_branch_end_timeout = -1;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_BRANCH_END, Record()));
  EXPECT_GE(AdServices::forced_location_branch_end_timeout, 100);
  Step();
  // The delay was raised to 30 s when the ad ended, and at most one frame of 0.25 s has been taken
  // off since.
  EXPECT_GE(AdServices::forced_ads_timeout, 29.75) << "raised to the next-ad delay when the ad ended";
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END, false));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER, true)) << "not a forced location";
  Steps(121);  // 30.25 s
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END, false)) << "its own 100 s";
  // With the closing step and the 121 before, this makes 402 frames or 100.5 s, just past the
  // branch-end interval.
  Steps(280);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BRANCH_END, false));
}

TEST_F(AdServicesShowTest, TheFullEditionShowsOnlySoftLocations) {
  AppConfig::bundle_id_postfix = ".full";
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false));
  // ShowAd applies the same rule itself, so a caller that did not ask CanShowAd first gets no ad
  // either.
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, Record()));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_START_PANEL, true));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER, true));
}

TEST_F(AdServicesShowTest, AnAdThatNeverClosesEndsAsNotCompletedAfterSixtySeconds) {
  first->frames_open = 100000;
  // The connector would report success, so the false result below can only come from the timeout.
  first->completed = true;
  // Far below zero, so the later check shows that the timeout raised the delay.
  AdServices::forced_ads_timeout = -1000;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, Record()));
  // 240 frames are exactly 60 s and the ad still counts as showing; the limit has to be passed,
  // which the next frame does.
  Steps(240);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
  EXPECT_TRUE(results.empty());
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(AdServices::ad_completed);
  EXPECT_GE(AdServices::forced_ads_timeout, 30) << "the forced-ad delay is raised";
  Steps(8);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServicesShowTest, AnInGameRequestNeverShowsAFullScreenAd) {
  // No connector here draws into in-game units: the request is declined, nothing is shown.
  auto object = engine::Object::Create("unit");
  AdShowParameters parameters;
  parameters.in_game_ad_unit = object->AddComponent<InGameUnitProbe>()->handle();
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_IN_GAME, Record(), &parameters));
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(AdServices::active_service, nullptr);
  EXPECT_TRUE(first->ShowRequests().empty());
  EXPECT_TRUE(second->ShowRequests().empty());
  Steps(3);
  // A declined request does not call the callback; the false return value is the caller's only
  // answer.
  EXPECT_TRUE(results.empty());
}

TEST_F(AdServicesShowTest, HidingAndTheRewardedSwitch) {
  EXPECT_TRUE(AdServices::RewardedAdsEnabled());
  AppConfig::settings->rewarded_ads_enabled = false;
  EXPECT_FALSE(AdServices::RewardedAdsEnabled());
  AppConfig::settings.reset();
  EXPECT_TRUE(AdServices::RewardedAdsEnabled()) << "not yet applied";
  // The disabled state outweighs the default of enabled that applies while there are no settings.
  AdServices::SetState(AdServices::STATE_DISABLED);
  EXPECT_FALSE(AdServices::RewardedAdsEnabled());
}

}  // namespace
