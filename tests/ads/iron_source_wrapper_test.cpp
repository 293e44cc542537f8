/*
 * Checks the IronSource connector against a scripted SDK double that records each call and plays
 * back events. Most tests call Configure to start the connector, then drive it by direct calls or
 * by SDK events, and compare the recorded calls, log lines, tracker lines and unit states. Events
 * scripted on the double arrive only as frames are advanced, so the number of frames is part of
 * what is tested. The last fixture runs the same connector through AdServices, from configuration
 * to the callback given to ShowAd.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/ad_preferences.h"
#include "ads/ad_services.h"
#include "ads/iron_source_mediation_package_versions.h"
#include "ads/iron_source_wrapper.h"
#include "connector_fixture.h"
#include "core/privacy_settings.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "engine/native_object.h"
#include "engine/native_value.h"
#include "platform/iron_source_sdk.h"
#include "support/versions_console.h"

namespace {

using Kestrova::PrivacySettings;
using Kestrova::SavedData;
using Kestrova::Ads::AdData;
using Kestrova::Ads::AdPreferences;
using Kestrova::Ads::AdService;
using Kestrova::Ads::IronSourceWrapper;
using platform::IronSourceSdk;
using Event = platform::ScriptedEventsSdk::Event;

// Names the connector and SDK types for the shared fixture and adds readers that turn recorded
// calls into plain strings, so whole sequences can be compared at once.
class IronSourceWrapperTest : public ConnectorTest<IronSourceWrapper, IronSourceSdk> {
 protected:
  // Both values are written before ReadPrivacySettings so that one read picks up the pair. Tests
  // call this before Configure, because the choice of key and the privacy calls made there depend
  // on the player.
  void SetPlayer(bool over_limit, bool consent) {
    SavedData::SetInt(PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, over_limit ? 1 : 0);
    SavedData::SetInt(PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY, consent ? 1 : 0);
    PrivacySettings::ReadPrivacySettings();
  }
  // The privacy calls as "setConsent false" and "key value", in order.
  std::vector<std::string> PrivacyCalls() {
    std::vector<std::string> calls;
    // The two call kinds go into one list in the order they were recorded, so a consent sent after
    // a metadata row would fail the comparison even with the right values.
    for (const auto& call : sdk->Calls()) {
      if (call.method == "setConsent")
        calls.push_back(std::string("setConsent ") + (engine::NativeArg<bool>(call.args, 0) ? "true" : "false"));
      if (call.method == "setMetaData")
        calls.push_back(engine::NativeArg<std::string>(call.args, 0) + " " +
                        engine::NativeArg<std::string>(call.args, 1));
    }
    return calls;
  }
  // The custom values of the last segment sent.
  std::vector<std::string> SegmentCustoms() {
    const auto calls = sdk->CallsTo("setSegment");
    // Calling back() on an empty list would be undefined, so a segment that was never sent comes
    // back as an empty list and fails the comparison instead.
    if (calls.empty()) return {};
    return engine::FromNativeValue<std::vector<std::string>>(
        engine::NativeArg<engine::NativeObjectRef>(calls.back().args, 0)->GetField("customs"));
  }
  // SdkLines appears to hand each line over once, as EveryCallbackWritesItsLine relies on. Calling
  // this uses up the waiting lines, so a second call sees only what was logged after the first.
  bool SdkLogged(const std::string& line) {
    for (const auto& logged : SdkLines())
      if (logged == line) return true;
    return false;
  }
};

// Runs three players through a full start. For a child the saved consent is true and yet
// "setConsent false" is expected: being under the limit outweighs the consent given.
TEST_F(IronSourceWrapperTest, ThePrivacyRowsInOrderForAChildAndOverTheLimit) {
  const std::vector<const char*> keys{"do_not_sell",  "is_child_directed",      "is_deviceid_optout",  "AdMob_TFCD",
                                      "AdMob_TFUA",   "AdMob_MaxContentRating", "Pangle_COPPA",        "MotraAds_coppa",
                                      "Vungle_coppa", "InMobi_AgeRestricted",   "META_Mixed_Audience", "DT_IsChild",
                                      "DT_COPPA",     "Mintegral_COPPA"};
  // Builds the expected list: consent first, then the keys in their fixed order. An empty value
  // leaves the row out, so a child has 15 entries (consent and 14 keys), while a player over the
  // limit has 14, because AdMob_MaxContentRating is not sent.
  const auto rows = [&](const std::string& consent, auto value) {
    std::vector<std::string> calls{"setConsent " + consent};
    for (const char* key : keys) {
      const std::string v = value(std::string(key));
      if (!v.empty()) calls.push_back(std::string(key) + " " + v);
    }
    return calls;
  };
  struct Case {
    bool over, consent;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {false, true,
       rows("false",
            [](const std::string& key) -> std::string {
              if (key == "AdMob_MaxContentRating") return "MAX_AD_CONTENT_RATING_G";
              // Pangle_COPPA takes "1" or "0" where the other flags take "true" or "false", so it
              // needs its own branch in each case.
              return key == "Pangle_COPPA" ? "1" : "true";
            })},
      {true, true,
       rows("true",
            [](const std::string& key) -> std::string {
              if (key == "AdMob_MaxContentRating") return "";
              if (key == "Pangle_COPPA") return "0";
              return key == "do_not_sell" ? "true" : "false";
            })},
      {true, false,
       rows("false",
            [](const std::string& key) -> std::string {
              if (key == "AdMob_MaxContentRating") return "";
              if (key == "Pangle_COPPA") return "0";
              // Lack of consent changes one row against the case above: is_deviceid_optout becomes
              // "true". The do_not_sell row is "true" for all three players.
              return key == "do_not_sell" || key == "is_deviceid_optout" ? "true" : "false";
            })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.over ? "over the limit" : "a child") + (c.consent ? ", consent" : ", no consent"));
    // The double outlives the loop pass, so its calls are cleared, and a new connector is made
    // below, to keep one player's rows and state out of the next player's result.
    sdk->ClearCalls();
    SetPlayer(c.over, c.consent);
    connector = std::make_shared<IronSourceWrapper>();
    // The first argument is the key for a child and the third the key for a player over the limit.
    // The APP_KEY check shows which one was picked.
    Configure("is-app-key", "", "is-grown-up-key");
    EXPECT_EQ(connector->APP_KEY, c.over ? "is-grown-up-key" : "is-app-key");
    EXPECT_EQ(PrivacyCalls(), c.calls);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
  }
}

TEST_F(IronSourceWrapperTest, InitOrderAndTheTestSuiteHook) {
  // Test mode has to be saved before Configure, since the start is what adds the is_test_suite row
  // and the validateIntegration call checked below.
  SavedData::SetInt(
      Kestrova::Utils::Debug::SDKDebug::TestModeKey(Kestrova::Utils::Debug::SDKDebug::ServiceName::IronSourceMediation),
      1);
  Configure("is-app-key");
  std::vector<std::string> order;
  for (const auto& call : sdk->Calls()) {
    // Privacy calls are left out here so that this list fixes only the order of the remaining
    // calls. Subscriptions are listed by event name and other calls by method name.
    if (call.method == "setMetaData" || call.method == "setConsent") continue;
    order.push_back(call.method == "subscribe" ? engine::NativeArg<std::string>(call.args, 0) : call.method);
  }
  // Two subscriptions and the segment come before init, and the ad event subscriptions after it.
  // The comparison is exact, so a moved, doubled or extra call fails; it also proves that
  // launchTestSuite has not been called by this point.
  const std::vector<std::string> expected{"segmentReceived",
                                          "sdkInitializationCompleted",
                                          "setSegment",
                                          "init",
                                          "interstitialReady",
                                          "interstitialOpened",
                                          "interstitialClosed",
                                          "interstitialClicked",
                                          "interstitialShowFailed",
                                          "interstitialLoadFailed",
                                          "interstitialShowSucceeded",
                                          "rewardedReady",
                                          "rewardedOpened",
                                          "rewardedClosed",
                                          "rewardedClicked",
                                          "rewardedRewarded",
                                          "rewardedAvailable",
                                          "rewardedShowFailed",
                                          "rewardedLoadFailed",
                                          "rewardedUnavailable",
                                          "bannerLoaded",
                                          "bannerClicked",
                                          "bannerLoadFailed",
                                          "bannerLeftApplication",
                                          "bannerScreenDismissed",
                                          "bannerScreenPresented",
                                          "impressionDataReady",
                                          "validateIntegration"};
  EXPECT_EQ(order, expected);
  // The test suite row has to lead all the privacy calls, ahead of setConsent.
  EXPECT_EQ(PrivacyCalls().front(), "is_test_suite enable");
  // The suite is launched by the completion event, not by Configure, and once only.
  sdk->Send("sdkInitializationCompleted");
  EXPECT_EQ(sdk->CallCount("launchTestSuite"), 1u);
}

TEST_F(IronSourceWrapperTest, WithoutAKeyNothingReachesTheSdk) {
  // The only key given belongs to players over the limit, so a child has none. The connector then
  // stops before any privacy call or subscription, not merely before init.
  Configure("", "", "only-for-grown-ups");
  EXPECT_EQ(connector->state, AdService::STATE_DISABLED);
  EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(IronSourceWrapperTest, TheLogShowsOnlyTheStartOfTheKey) {
  Configure("is-app-7c1e90");
  // The first four characters of the key, "is-a", are logged, followed by a single ellipsis
  // character. The next check makes sure the full key was not logged elsewhere.
  EXPECT_TRUE(SdkLogged("IronSource Mediation: Initialized with app key: is-a\u2026"));
  EXPECT_EQ(CountLogged("is-app-7c1e90"), 0);
}

TEST_F(IronSourceWrapperTest, TheUserSegmentCountsSessionsBelowFour) {
  // Three and four are the two sides of the boundary: 3 sessions give "1" for under3SessionsUser
  // and 4 give "0". The customs list is flat, with each name followed by its value.
  for (int sessions : {3, 4}) {
    SavedData::session_num = sessions;
    SavedData::first_run = sessions == 3;
    // The fraction shows that the creation date is cut and not rounded: 1718000000.75 is sent as
    // 1718000000, where rounding would give 1718000001.
    SavedData::first_launch_timestamp = 1718000000.75;
    // Called without Configure, so sending a segment does not depend on a completed start.
    connector->UpdateUserSegment();
    EXPECT_EQ(SegmentCustoms(), (std::vector<std::string>{"newUser", sessions == 3 ? "1" : "0", "under3SessionsUser",
                                                          sessions == 3 ? "1" : "0"}));
    const auto segment = engine::NativeArg<engine::NativeObjectRef>(sdk->CallsTo("setSegment").back().args, 0);
    EXPECT_EQ(engine::FromNativeValue<std::int64_t>(segment->GetField("userCreationDate")), 1718000000);
  }
}

TEST_F(IronSourceWrapperTest, Loads) {
  Configure("is-app-key");
  sdk->ClearCalls();
  auto loading = Unit("", AdData::TYPE_VIDEO);
  // A unit already loading has to be refused before the SDK is touched, or one unit would have two
  // loads running.
  loading->state = AdData::STATE_LOADING;
  EXPECT_FALSE(connector->LoadAd(loading, nullptr));
  EXPECT_TRUE(sdk->Calls().empty()) << "a unit that is not empty calls nothing";

  // The SDK already holds an interstitial: loaded at once, with no report and no SDK load.
  sdk->SetInterstitialReady(true);
  auto ready = Unit("", AdData::TYPE_INTERSTITIAL);
  // Cleared so that the check after two frames sees only reports caused by this load. The frames
  // give a delayed report time to turn up.
  pulse->lines.clear();
  ASSERT_TRUE(connector->LoadAd(ready, nullptr));
  EXPECT_EQ(ready->state, AdData::STATE_LOADED);
  EXPECT_EQ(sdk->CallCount("loadInterstitial"), 0u);
  Frames(2);
  EXPECT_TRUE(pulse->lines.empty());

  AdPreferences preferences;
  preferences.banner_size = AdPreferences::BannerSize::LARGE;
  preferences.banner_position = AdPreferences::BannerPosition::BOTTOM;
  auto banner = Unit("", AdData::TYPE_BANNER);
  // Drops the earlier calls so that the call list and the final loadBanner count cover banners
  // only.
  sdk->ClearCalls();
  ASSERT_TRUE(connector->LoadAd(banner, &preferences));
  ASSERT_EQ(sdk->Calls().size(), 2u);
  EXPECT_EQ(sdk->Calls()[0].method, "loadBanner");
  EXPECT_EQ(engine::NativeArg<std::string>(sdk->Calls()[0].args, 0), "LARGE");
  EXPECT_EQ(engine::NativeArg<std::string>(sdk->Calls()[0].args, 1), "BOTTOM");
  EXPECT_EQ(sdk->Calls()[1].method, "hideBanner") << "hidden right after the load";
  EXPECT_EQ(banner->state, AdData::STATE_LOADING);

  auto bad = Unit("", AdData::TYPE_BANNER);
  // The value 9 is not a size the connector accepts. The load returns false and raises attempt to
  // 1, so it counts as a failed load and not as a load that was never tried.
  preferences.banner_size = static_cast<AdPreferences::BannerSize>(9);
  EXPECT_FALSE(connector->LoadAd(bad, &preferences));
  EXPECT_EQ(bad->attempt, 1) << "failed";
  auto bare = Unit("", AdData::TYPE_BANNER);
  // Null preferences are accepted for an interstitial but not for a banner, which needs a size and
  // a position.
  EXPECT_FALSE(connector->LoadAd(bare, nullptr));
  EXPECT_EQ(bare->attempt, 1);
  // Only the first banner reached the SDK; both refused loads stopped before the call.
  EXPECT_EQ(sdk->CallCount("loadBanner"), 1u);
}

TEST_F(IronSourceWrapperTest, Shows) {
  Configure("is-app-key");
  auto unit = Unit("", AdData::TYPE_INTERSTITIAL);
  // The unit claims to be loaded while the SDK holds nothing. ShowAd trusts the SDK, declines and
  // empties the unit, which lets a later LoadAd accept it, since units that are not empty are
  // refused.
  unit->state = AdData::STATE_LOADED;
  EXPECT_FALSE(connector->ShowAd(unit));
  EXPECT_EQ(unit->state, AdData::STATE_EMPTY) << "not ready";
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);

  sdk->SetRewardedAvailable(true);
  auto video = Unit("", AdData::TYPE_VIDEO);
  // Set to true beforehand to prove that ShowAd resets it; otherwise a result left by an earlier
  // ad could pass for this one's.
  connector->completed = true;
  ASSERT_TRUE(connector->ShowAd(video));
  ASSERT_EQ(sdk->CallsTo("showRewardedVideo").size(), 1u);
  // The first argument of the SDK call is the location keyword of the unit, here movie_theater.
  EXPECT_EQ(engine::NativeArg<std::string>(sdk->CallsTo("showRewardedVideo")[0].args, 0), "movie_theater");
  EXPECT_FALSE(connector->completed);
  EXPECT_EQ(connector->last_shown_ad_type, "video");
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD);

  // No close event is played, so the state is put back by hand before the banner is shown.
  connector->state = AdService::STATE_ENABLED;
  EXPECT_TRUE(connector->ShowAd(Unit("", AdData::TYPE_BANNER)));
  EXPECT_EQ(sdk->CallCount("displayBanner"), 1u);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED) << "a banner never shows as an ad";
}

TEST_F(IronSourceWrapperTest, EveryCallbackWritesItsLine) {
  Configure("is-app-key");
  // Drops the lines written by the start, so that the first case finds only its own line.
  SdkLines();
  struct Case {
    const char* event;
    engine::NativeArgs args;
    std::string line;
  };
  // Lines follow the connector's wording exactly. The interstitial load failure ends in a blank
  // and omits the reason "no fill", while the rewarded one adds its reason on a second line.
  // rewardedReady and rewardedAvailable share one text.
  const std::vector<Case> cases{
      {"interstitialReady", {}, "Event interstitial ad loaded"},
      {"interstitialLoadFailed", {509, std::string("no fill")}, "Event failed to load interstitial ad "},
      {"interstitialOpened", {}, "Event interstitial ad opened"},
      {"interstitialShowSucceeded", {}, "Event interstitial ad shown successfully"},
      {"interstitialShowFailed", {}, "Event failed to show interstitial ad"},
      {"interstitialClicked", {}, "Event interstitial ad clicked"},
      {"interstitialClosed", {}, "Event interstitial ad closed"},
      {"rewardedReady", {}, "Event video ad loaded"},
      {"rewardedAvailable", {}, "Event video ad loaded"},
      {"rewardedUnavailable", {}, "Event video ad unavailable"},
      {"rewardedLoadFailed", {1158, std::string("timeout")}, "Event video ad failed loading\nReason: timeout"},
      {"rewardedOpened", {}, "Event video ad opened"},
      {"rewardedClicked", {}, "Event video ad clicked"},
      {"rewardedRewarded", {}, "Event video ad gave reward"},
      {"rewardedShowFailed", {}, "Event failed to show video ad"},
      {"rewardedClosed", {}, "Event video ad closed"},
      {"bannerLoaded", {}, "Event banner ad loaded"},
      {"bannerLoadFailed", {}, "Event failed to load banner ad"},
      {"bannerClicked", {}, "Event banner ad clicked"},
      {"bannerScreenPresented", {}, "Event banner ad shown"},
      {"bannerScreenDismissed", {}, "Event banner ad closed"},
      {"bannerLeftApplication", {}, "Event banner ad left application"},
      {"impressionDataReady",
       {IronSourceSdk::ImpressionRecord("p", "interstitial", std::nullopt)},
       "ImpressionSuccessEvent: _impression_data={auctionId='auction-1', adUnit='interstitial', placement='p', "
       "adNetwork='ironsource', instanceName='Bidding', instanceId='0', revenue=null}"},
      {"segmentReceived", {std::string("whales")}, "user's segment is 'whales'"},
  };
  for (const Case& c : cases) {
    sdk->Send(c.event, c.args);
    // Comparing the whole list means that each event writes exactly one line, so an extra line
    // fails as well as a missing one.
    EXPECT_EQ(SdkLines(), std::vector<std::string>{"IronSource Mediation: " + c.line}) << c.event;
  }
  // Relies on the impressionDataReady case above having run. ad_platform is the fixed
  // "IronSource", while ad_source is the network named in the record.
  ASSERT_TRUE(connector->current_impression_data.has_value());
  EXPECT_EQ(connector->current_impression_data->ad_platform, "IronSource");
  EXPECT_EQ(connector->current_impression_data->ad_source, "ironsource");
  EXPECT_EQ(connector->current_impression_data->value, 0.0) << "no revenue reads as 0";
}

// A reward may arrive after the close, so the close does not end the show at once. Update keeps it
// open for four steps and gives up on the fifth.
TEST_F(IronSourceWrapperTest, ARewardedVideoWaitsFourStepsAfterItsCloseForTheReward) {
  Configure("is-app-key");
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    sdk->SetRewardedAvailable(true);
    auto unit = Unit("", AdData::TYPE_VIDEO);
    ASSERT_TRUE(connector->ShowAd(unit));
    // The handler is called directly and Update is stepped by hand, so the steps can be counted
    // exactly, without scripted frames.
    connector->RewardedVideoAdClosedEvent();
    // With a reward, steps 1 and 2 still show the ad; the reward comes just before the third
    // Update, which ends the show, and the break skips the check that it is still showing. Without
    // one, all four steps keep showing and the extra Update below ends it with ad_completed false.
    for (int step = 1; step <= 4; ++step) {
      if (rewarded && step == 3) connector->RewardedVideoAdRewardedEvent();  // two frames after the close
      connector->Update();
      if (rewarded && step == 3) break;
      EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "step " << step;
    }
    if (!rewarded) connector->Update();  // the fifth step
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_FALSE(connector->wait_for_reward);
    EXPECT_EQ(connector->ad_completed, rewarded);
    EXPECT_TRUE(SdkLogged(std::string("IronSource Mediation: Event video ad gave reward in update: ") +
                          (rewarded ? "True" : "False")));
  }
}

TEST_F(IronSourceWrapperTest, ImpressionDataTwoSecondsLateGivesAShowWithoutDataThenOneWithIt) {
  Configure("is-app-key");
  ListenToImpressions();
  // The data is delayed well past the opening, so the connector has to decide whether to report
  // the show before it knows the network.
  sdk->Script("showRewardedVideo",
              {Event{"rewardedOpened"}, Event{IronSourceSdk::kImpressionEvent, {}, 8},  // 2 s of 0.25 s frames
               Event{"rewardedRewarded"}, Event{"rewardedClosed"}});
  sdk->SetRewardedAvailable(true);
  ASSERT_TRUE(connector->ShowAd(Unit("", AdData::TYPE_VIDEO)));
  Frames(4);
  EXPECT_TRUE(impressions.empty()) << "not yet a second after the opening";
  Frames(3);
  EXPECT_TRUE(SdkLogged("IronSource Mediation: tracking shown ad without additional impression data"));
  const auto trackers = [](const std::string& tail) {
    return std::vector<std::string>{"firebase impression kids,video," + tail, "singular impression kids,video," + tail,
                                    "pulse impression kids,video," + tail};
  };
  // The first report has no network name. One impression reaches three trackers, which explains
  // the three lines.
  EXPECT_EQ(impressions, trackers("1,movie_theater"));
  // Cleared so that the next comparison holds only the late report. By then 10 frames of 0.25 s
  // have passed, 2.5 s in all, which is beyond the 2 s delay.
  impressions.clear();
  Frames(3);
  // The late data does not replace the first report: it is sent as another one, numbered 2 and
  // ending in the network name.
  EXPECT_EQ(impressions, trackers("2,movie_theater,ironsource"));
}

TEST_F(IronSourceWrapperTest, AnInterstitialCloseEmptiesVideoUnitsTheSdkNoLongerHolds) {
  Configure("is-app-key");
  auto video = Unit("", AdData::TYPE_VIDEO);
  auto other = Unit("", AdData::TYPE_VIDEO);
  // Two units are used to show that the connector goes through its video units and does not stop
  // at the first. Neither is passed to the event, and the double has no rewarded video available.
  video->state = other->state = AdData::STATE_LOADED;
  connector->InterstitialAdClosedEvent();
  EXPECT_EQ(video->state, AdData::STATE_EMPTY);
  EXPECT_EQ(other->state, AdData::STATE_EMPTY);
  EXPECT_TRUE(connector->ad_completed);
}

TEST_F(IronSourceWrapperTest, LoadReports) {
  Configure("is-app-key");
  auto unit = Unit("", AdData::TYPE_VIDEO);
  // Replaces the double's usual fill with a failure carrying a code and a text. The code ends up
  // in the tracked reason, as failedToLoad_code_1158.
  sdk->Script("loadRewardedVideo", {Event{"rewardedLoadFailed", {1158, std::string("timeout")}}});
  ASSERT_TRUE(connector->LoadAd(unit, nullptr));
  pulse->lines.clear();
  Frames(2);
  ASSERT_EQ(pulse->lines.size(), 1u);
  // The search starts after the load time, which this test does not fix. Both reports here carry
  // attempt 1.
  EXPECT_NE(pulse->lines[0].find(" false failedToLoad_code_1158 1 kids video"), std::string::npos) << pulse->lines[0];
  pulse->lines.clear();
  sdk->Send("rewardedUnavailable");
  ASSERT_EQ(pulse->lines.size(), 1u);
  EXPECT_NE(pulse->lines[0].find(" false adUnavailable 1 kids video"), std::string::npos) << pulse->lines[0];
  EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
}

TEST_F(IronSourceWrapperTest, TheVersionRows) {
  VersionsConsole console;
  Kestrova::IronSourceMediationPackageVersions().OnPackageVersionAdd();
  ASSERT_EQ(console.rows().size(), 1u);
  // rfind with position 0 tests for a prefix, so the text after the SDK line is left open. All
  // versions share a single console row.
  EXPECT_EQ(
      console.rows()[0].rfind("Kestrova IronSourceMediation: 2.0.15 December 11, 2023\nIronSource SDK: 7.5.2 \n", 0),
      0u);
  EXPECT_EQ(Kestrova::IronSourceMediationPackageVersions::versions.size(), 10u);
  EXPECT_EQ(Kestrova::IronSourceMediationPackageVersions::versions.back().name, "IS InMobi Adapter");
}

class IronSourceThroughAdServicesTest : public AdServicesFixture {};

TEST_F(IronSourceThroughAdServicesTest, AChildGetsTheRewardOnlyWhenTheSdkGrantsIt) {
  auto connector = std::make_shared<IronSourceWrapper>();
  // The connector is registered before Start, which reads the configuration that names it.
  Kestrova::Ads::AdServices::RegisterAdService(connector);
  ASSERT_TRUE(Start(Config({Net(AdService::SERVICE_IRONSOURCE, "IronSource", true, true, R"(, "key1": "is-app")")},
                           {Location("movie_theater", 1, {Ad(AdService::SERVICE_IRONSOURCE, "", "video")})})));
  auto sdk = engine->nativeBridge().FindClassAs<IronSourceSdk>(IronSourceSdk::kClassName);
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    // The first pass uses the double's usual script, which grants the reward. The second plays the
    // same show without rewardedRewarded, so only the missing grant can change the result.
    if (!rewarded)
      sdk->Script("showRewardedVideo",
                  {Event{"rewardedOpened"}, Event{IronSourceSdk::kImpressionEvent, {}, 0}, Event{"rewardedClosed"}});
    Steps(3);  // loads, and the SDK fills
    // Results are collected in a list so that a callback that is called twice, or not at all,
    // fails just as a wrong value does.
    std::vector<bool> results;
    ASSERT_TRUE(Kestrova::Ads::AdServices::ShowAd(Kestrova::Ads::AdLocation::KEYWORD_MOVIE_THEATER,
                                                  [&](bool completed) { results.push_back(completed); }));
    // Ten steps leave room for the wait after the close to run out in the pass without a reward;
    // the callback has to have come by then.
    Steps(10);
    EXPECT_EQ(results, std::vector<bool>{rewarded});
    Kestrova::Ads::AdServices::forced_ads_timeout = -1000;
  }
}

}  // namespace
