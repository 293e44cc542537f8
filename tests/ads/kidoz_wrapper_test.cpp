/*
 * Checks the Kidoz connector against a scripted SDK double: start, loads, shows, reward tracking
 * and failure reports. Configure supplies the credentials, and loads and shows then play their
 * scripted events as frames advance, which moves the unit and connector states. Shows start only
 * if the SDK holds an ad, and completion is worked out from the events of that show. The final
 * test follows the same path through AdServices with a child's credentials.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/ad_services.h"
#include "ads/kidoz_package_versions.h"
#include "ads/kidoz_wrapper.h"
#include "connector_fixture.h"
#include "core/privacy_settings.h"
#include "engine/native_value.h"
#include "platform/kidoz_sdk.h"
#include "support/versions_console.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdService;
using Kestrova::Ads::KidozWrapper;
using platform::KidozSdk;

using KidozWrapperTest = ConnectorTest<KidozWrapper, KidozSdk>;

// Needs both credentials of the player's age group: one alone leaves the connector disabled and
// init uncalled.
TEST_F(KidozWrapperTest, TheSdkStartsOnlyWithBothCredentialsOfThePlayersAge) {
  struct Case {
    bool over_limit;
    const char* key1;
    const char* key2;
    int state;
    const char* dev_id;
    const char* token;
  };
  // In the first two rows the single credential is still stored although the start is refused, so
  // a filled dev_id or token does not mean that the SDK runs.
  for (const Case& c : {Case{false, "dev", "", AdService::STATE_DISABLED, "dev", ""},
                        Case{false, "", "secret", AdService::STATE_DISABLED, "", "secret"},
                        Case{false, "dev", "secret", AdService::STATE_ENABLED, "dev", "secret"},
                        Case{true, "dev", "secret", AdService::STATE_ENABLED, "dev_nc", "secret_nc"}}) {
    SCOPED_TRACE(std::string(c.key1) + "/" + c.key2 + (c.over_limit ? " over the limit" : ""));
    sdk->ClearCalls();
    Kestrova::SavedData::SetInt(Kestrova::PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, c.over_limit ? 1 : 0);
    Kestrova::PrivacySettings::ReadPrivacySettings();
    connector = std::make_shared<KidozWrapper>();
    // An empty credential stays empty here. Appending "_nc" to it would produce a filled value and
    // hide the missing one.
    const std::string nc1 = *c.key1 ? std::string(c.key1) + "_nc" : "";
    const std::string nc2 = *c.key2 ? std::string(c.key2) + "_nc" : "";
    Configure(c.key1, c.key2, nc1, nc2);
    EXPECT_EQ(connector->state, c.state);
    EXPECT_EQ(connector->dev_id, c.dev_id);
    EXPECT_EQ(connector->token, c.token);
    EXPECT_EQ(sdk->CallCount("init"), c.state == AdService::STATE_ENABLED ? 1u : 0u);
  }
}

TEST_F(KidozWrapperTest, InitSubscribesTheTwelveEventsInOrder) {
  Configure("dev", "secret");
  ASSERT_EQ(sdk->CallsTo("init").size(), 1u);
  // The token is the second argument of init.
  EXPECT_EQ(engine::NativeArg<std::string>(sdk->CallsTo("init")[0].args, 1), "secret");
  std::vector<std::string> events;
  for (const auto& call : sdk->CallsTo("subscribe")) events.push_back(engine::NativeArg<std::string>(call.args, 0));
  // The list is compared in order and in full, so a handler that is added, dropped or moved fails
  // the test.
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialOpen", "interstitialClose", "interstitialReady",
                                              "interstitialOnLoadFail", "interstitialOnNoOffers", "onRewardedDone",
                                              "onRewardedVideoStarted", "rewardedOpen", "rewardedClose",
                                              "rewardedReady", "rewardedOnLoadFail", "rewardedOnNoOffers"}));
  EXPECT_EQ(SdkLines(), std::vector<std::string>{"Kidoz: Init"});
}

TEST_F(KidozWrapperTest, LoadsDoNotAutoShowAndAShowEmptiesTheUnitBeforeItStarts) {
  Configure("dev", "secret");
  auto video = Unit("", AdData::TYPE_VIDEO);
  auto banner = Unit("", AdData::TYPE_BANNER);
  // Banners are refused; the tests load and show interstitials and rewarded videos only.
  EXPECT_FALSE(connector->LoadAd(banner, nullptr));
  ASSERT_TRUE(connector->LoadAd(video, nullptr));
  EXPECT_EQ(connector->lastRewardedLoad, video);
  ASSERT_EQ(sdk->CallsTo("loadRewardedAd").size(), 1u);
  // The first argument asks the SDK to show the ad once it is loaded. It has to be false, since
  // showing is left to ShowAd.
  EXPECT_FALSE(engine::NativeArg<bool>(sdk->CallsTo("loadRewardedAd")[0].args, 0));
  EXPECT_FALSE(connector->LoadAd(video, nullptr)) << "already loading";
  Frames(2);
  ASSERT_EQ(video->state, AdData::STATE_LOADED);

  ASSERT_TRUE(connector->ShowAd(video));
  EXPECT_EQ(video->state, AdData::STATE_EMPTY) << "emptied before the show, so the next ad can load";
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD);
  // The scripted show plays out over these frames; its close brings the connector back to enabled.
  Frames(5);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
  EXPECT_TRUE(connector->ad_completed);
}

TEST_F(KidozWrapperTest, AShowWithNothingLoadedDeclinesAndLeavesTheUnit) {
  Configure("dev", "secret");
  auto unit = Unit("", AdData::TYPE_INTERSTITIAL);
  // The unit says loaded but the SDK holds nothing. Unlike the IronSource connector, this one
  // declines and leaves the unit as it was.
  unit->state = AdData::STATE_LOADED;
  EXPECT_FALSE(connector->ShowAd(unit));
  EXPECT_EQ(unit->state, AdData::STATE_LOADED);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
  EXPECT_EQ(sdk->CallCount("showInterstitial"), 0u);
  EXPECT_EQ(connector->location_showing, unit->location()) << "the base bookkeeping ran all the same";
}

// All five shows run on one connector, so a completion flag carried over from an earlier show
// would break the later cases.
TEST_F(KidozWrapperTest, CompletionFollowsTheEventsOfThisShowOnly) {
  Configure("dev", "secret");
  struct Case {
    const char* format;
    std::vector<std::string> events;
    bool completed;
  };
  // In the second row onRewardedDone comes before onRewardedVideoStarted, and the start clears it,
  // so the result is false. An interstitial has no reward: it counts as completed when its opening
  // was seen before the close, and a close alone does not count.
  for (const Case& c :
       {Case{KidozSdk::kRewarded, {"rewardedOpen", "onRewardedVideoStarted", "onRewardedDone", "rewardedClose"}, true},
        Case{KidozSdk::kRewarded, {"onRewardedDone", "onRewardedVideoStarted", "rewardedClose"}, false},
        Case{KidozSdk::kRewarded, {"onRewardedVideoStarted", "rewardedClose"}, false},
        Case{KidozSdk::kInterstitial, {"interstitialOpen", "interstitialClose"}, true},
        Case{KidozSdk::kInterstitial, {"interstitialClose"}, false}}) {
    SCOPED_TRACE(c.events.front() + " ... " + c.events.back());
    const bool video = std::string(c.format) == KidozSdk::kRewarded;
    auto unit = Unit("", video ? AdData::TYPE_VIDEO : AdData::TYPE_INTERSTITIAL);
    sdk->SetLoaded(c.format, true);
    sdk->ScriptShow(c.format, c.events);
    ASSERT_TRUE(connector->ShowAd(unit));
    // One frame more than there are events, so four events get five frames and the close has been
    // handled before the checks.
    Frames(static_cast<int>(c.events.size()) + 1);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_EQ(connector->ad_completed, c.completed);
  }
}

TEST_F(KidozWrapperTest, FailureReportsCarryTheStateAndAttemptFromBeforeTheFailure) {
  Configure("dev", "secret");
  struct Case {
    const char* format;
    const char* event;
    const char* reason;
  };
  for (const Case& c : {Case{KidozSdk::kInterstitial, "interstitialOnLoadFail", "failedToLoad"},
                        Case{KidozSdk::kInterstitial, "interstitialOnNoOffers", "nofill"},
                        Case{KidozSdk::kRewarded, "rewardedOnLoadFail", "failedToLoad"},
                        Case{KidozSdk::kRewarded, "rewardedOnNoOffers", "nofill"}}) {
    SCOPED_TRACE(c.event);
    const bool video = std::string(c.format) == KidozSdk::kRewarded;
    const std::string type = video ? AdData::TYPE_VIDEO : AdData::TYPE_INTERSTITIAL;
    auto unit = Unit("", type);
    // Known values let the whole report line be compared. The report says attempt 2, and the unit
    // then stands at 3, which shows that the report is written before the failure is counted.
    unit->attempt = 2;
    unit->load_time = 345;
    sdk->ScriptLoad(c.format, {c.event});
    ASSERT_TRUE(connector->LoadAd(unit, nullptr));
    // Cleared after LoadAd, so that only the report caused by the scripted event is compared.
    pulse->lines.clear();
    Frames(2);
    EXPECT_EQ(pulse->lines,
              std::vector<std::string>{"TrackAdLoaded 345 false " + std::string(c.reason) + " 2 kids " + type});
    EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
    EXPECT_EQ(unit->attempt, 3);
  }
  // A success reports after the units are marked loaded.
  auto unit = Unit("", AdData::TYPE_VIDEO);
  // Puts a successful load back in place of the last scripted failure.
  sdk->ScriptLoad(KidozSdk::kRewarded, {"rewardedReady"});
  ASSERT_TRUE(connector->LoadAd(unit, nullptr));
  pulse->lines.clear();
  Frames(2);
  ASSERT_EQ(pulse->lines.size(), 1u);
  // The attempt reads -1 here because the unit has been marked loaded before the report, the
  // reverse of the failure order. The reason is a plain dash.
  EXPECT_NE(pulse->lines[0].find(" true - -1 kids video"), std::string::npos) << pulse->lines[0];
}

TEST_F(KidozWrapperTest, TheVersionRows) {
  VersionsConsole console;
  Kestrova::KidozPackageVersions().OnPackageVersionAdd();
  // An exact match, including the blank and the line break at the end of the row.
  EXPECT_EQ(console.rows(), std::vector<std::string>{"Kestrova Kidoz: 2.0.1 October 24, 2023\nKidoz SDK: 8.9.7 \n"});
}

class KidozThroughAdServicesTest : public AdServicesFixture {};

TEST_F(KidozThroughAdServicesTest, AChildWatchesARewardedVideoToItsEnd) {
  Kestrova::Ads::AdServices::RegisterAdService(std::make_shared<KidozWrapper>());
  ASSERT_TRUE(Start(Config({Net(AdService::SERVICE_KIDOZ, "Kidoz", true, true, R"(, "key1": "dev", "key2": "secret")")},
                           {Location("movie_theater", 1, {Ad(AdService::SERVICE_KIDOZ, "", "video")})})));
  Steps(3);  // loads, and the SDK fills
  std::vector<bool> results;
  // The callback must come once, with true, after the scripted video has run to its close.
  ASSERT_TRUE(Kestrova::Ads::AdServices::ShowAd(Kestrova::Ads::AdLocation::KEYWORD_MOVIE_THEATER,
                                                [&](bool completed) { results.push_back(completed); }));
  Steps(8);
  EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
