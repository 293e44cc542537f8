/*
 * Drives the static AdServices through a scripted connector and checks when an ad may be shown,
 * which state follows and when the callback runs. An accepted ShowAd moves the state to
 * STATE_SHOWING_AD and keeps the callback; a later game frame finds the ad closed, restores
 * STATE_ENABLED and delivers the completion flag. The fixture collects these flags in a list, so
 * an empty list means no call and its size reveals a repeated one.
 */
#include <stdexcept>

#include "ads/ad_location.h"
#include "framework_fixture.h"
#include "support/scripted_ad_service.h"

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;
using test_support::ScriptedAds;
using test_support::ScriptedAdService;

namespace {

class AdServicesTest : public FrameworkTest {
 protected:
  // Enables the scripted connector and sets how it will behave: whether an ad is ready, whether a
  // show request is accepted and how the ad ends. framesOpen counts the game frames until the ad
  // closes, so with 1 the first GameFrame after ShowAd already delivers the result.
  std::shared_ptr<ScriptedAdService> Connector(bool available, bool shows, bool completed, int framesOpen = 1) {
    auto connector = ScriptedAds::Enable();
    connector->SetAvailable(available);
    connector->shows = shows;
    connector->completed = completed;
    connector->frames_open = framesOpen;
    return connector;
  }
  std::vector<bool> results;
  // The callback captures this, so it must not run after the fixture is gone.
  AdServices::OnAdFinished Record() {
    return [this](bool completed) { results.push_back(completed); };
  }
};

TEST_F(AdServicesTest, NoLocationReadyAnswersFalseAndNeverCallsBack) {
  for (int state : {AdServices::STATE_DISABLED, AdServices::STATE_LOADING_CONFIG, AdServices::STATE_ENABLED,
                    AdServices::STATE_SHOWING_AD}) {
    // No connector is set up in this test, so even STATE_ENABLED has to answer false, and a
    // refused ShowAd must leave the state as it was set.
    AdServices::SetState(state);
    EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false)) << state;
    EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, Record())) << state;
    EXPECT_EQ(AdServices::state(), state);
  }
  for (int i = 0; i < 3; ++i) GameFrame();
  EXPECT_TRUE(results.empty());
}

TEST_F(AdServicesTest, AReadyConnectorAnswersOnlyWhileEnabled) {
  auto connector = Connector(true, true, true);
  AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_START, false));
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_START, Record()));
  AdServices::SetState(AdServices::STATE_ENABLED);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_PURCHASE_BRANCH, true));
  EXPECT_TRUE(connector->requests.empty()) << "asking does not reach the connector";
  GameFrame();
  EXPECT_TRUE(results.empty());
}

struct ShownCase {
  bool completed;
  int framesOpen;
};

class ShownAdTest : public AdServicesTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownAdTest, PassesThroughShowingAndCallsBackOnceInALaterFrame) {
  const auto c = GetParam();
  auto connector = Connector(true, true, c.completed, c.framesOpen);
  // Starts from the opposite of the expected result, so the final check cannot pass on a leftover
  // value. With completed = false the flag is true here, and ShowAd has to clear it.
  AdServices::ad_completed = !c.completed;

  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, Record()));
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);  // at once
  EXPECT_FALSE(AdServices::ad_completed) << "no stale completion while it shows";
  EXPECT_TRUE(results.empty());                                  // never inside ShowAd
  EXPECT_EQ(connector->ShowRequests(), std::vector<std::string>{"ShowAd(not_enough_coins)"});

  // Covers the frames in which the ad is still open. With framesOpen = 4 three frames pass here
  // and the fourth, after the loop, closes the ad; with 1 the loop body does not run.
  for (int frame = 1; frame < c.framesOpen; ++frame) {
    GameFrame();
    EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD) << frame;
    EXPECT_TRUE(results.empty()) << frame;
  }
  GameFrame();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(results, std::vector<bool>{c.completed});
  EXPECT_EQ(AdServices::ad_completed, c.completed);

  for (int i = 0; i < 3; ++i) GameFrame();
  EXPECT_EQ(results.size(), 1u);  // once
}

INSTANTIATE_TEST_SUITE_P(Ends, ShownAdTest,
                         ::testing::Values(ShownCase{true, 1}, ShownCase{false, 1}, ShownCase{true, 4},
                                           ShownCase{false, 3}));

TEST_F(AdServicesTest, RefusedShowKeepsStateAndDropsTheCallback) {
  auto connector = Connector(true, false, true);  // ready, but the connector refuses
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, Record()));
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  connector->SetAvailable(false);  // nothing ready
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, Record()));
  for (int i = 0; i < 3; ++i) GameFrame();
  EXPECT_TRUE(results.empty());
}

TEST_F(AdServicesTest, ThrowingCallbackIsLoggedAndTheNextShowWorks) {
  Connector(true, true, true);
  // The exception must not escape from GameFrame, nor leave the state at STATE_SHOWING_AD. The
  // second ShowAd, with a recording callback, shows that the throwing one is gone and that results
  // arrive again.
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [](bool) { throw std::runtime_error("boom"); }));
  GameFrame();
  EXPECT_TRUE(LoggedContaining("boom"));
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, Record()));
  GameFrame();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdServicesTest, CallbackStoredWhenAdsAreSwitchedOffIsCalledOnce) {
  // The ad would stay open for 100 frames, so a result within three frames can only come from
  // switching ads off. It reports false, and two frames follow the switch so that a second call
  // would show up in the list.
  Connector(true, true, false, 100);
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_START, Record()));
  GameFrame();
  AdServices::SetState(AdServices::STATE_DISABLED);
  GameFrame();
  GameFrame();
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(AdLocationTest, KeywordSets) {
  EXPECT_TRUE(AdLocation::IsLocationForced("forced"));
  // Keywords are matched with their case, and a missing location counts as not forced.
  EXPECT_FALSE(AdLocation::IsLocationForced("Forced"));
  EXPECT_FALSE(AdLocation::IsLocationForced(std::nullopt));
  EXPECT_TRUE(AdLocation::IsLocationSoft("movie_theater"));
  EXPECT_FALSE(AdLocation::IsLocationForced("movie_theater"));
  EXPECT_EQ(AdLocation::all_locations.size(), 27u);
  for (const auto* keyword : AdLocation::all_locations) EXPECT_NE(keyword->keyword, "debug_console");
  EXPECT_EQ(AdLocation::forced_locations[2], &AdLocation::KEYWORD_BRANCH_END);  // the same objects
  EXPECT_EQ(AdLocation::KEYWORD_BRANCH_END.getKeyword(), "forced");
  EXPECT_TRUE(Kestrova::Ads::AdLocationKeyword("start") == AdLocation::KEYWORD_START);  // by text
}

}  // namespace
