/*
 * Exercises the SuperAwesome connector against an SDK that records its calls and sends scripted
 * events. A unit carries a list of placement ids: LoadAd draws one of them at random, while ShowAd
 * takes the first one available. The SDK's events arrive as frames are stepped and move the unit
 * and the connector between their states, which the tests compare along with the SDK calls, log
 * lines and reports. The last test runs the connector under AdServices, from the configuration to
 * the completion callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/ad_services.h"
#include "ads/super_awesome_package_versions.h"
#include "ads/super_awesome_wrapper.h"
#include "connector_fixture.h"
#include "core/privacy_settings.h"
#include "engine/native_value.h"
#include "engine/random_source.h"
#include "platform/super_awesome_sdk.h"
#include "support/versions_console.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdService;
using Kestrova::Ads::SAEvent;
using Kestrova::Ads::SuperAwesomeWrapper;
using platform::SuperAwesomeSdk;

constexpr const char* kVideo = SuperAwesomeSdk::kVideo;
constexpr const char* kInterstitial = SuperAwesomeSdk::kInterstitial;

class SuperAwesomeWrapperTest : public ConnectorTest<SuperAwesomeWrapper, SuperAwesomeSdk> {
 protected:
  // The placement ids of the SDK calls of one operation ("SAVideoAd.load"), in order.
  std::vector<int> Ids(const std::string& method) {
    // Works only for SDK calls whose first argument is the placement id as an int, as it is for
    // load, play and hasAdAvailable.
    std::vector<int> ids;
    for (const auto& call : sdk->CallsTo(method)) ids.push_back(engine::NativeArg<int>(call.args, 0));
    return ids;
  }
};

TEST_F(SuperAwesomeWrapperTest, PlacementListsParseAtSemicolonsWithPartsThatAreNotNumbersReadAsZero) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  // A part that is not a number becomes 0 and keeps its place, so "4;" gives {4, 0}: the text
  // after the last semicolon is an empty part. 99999999999 is above 2147483647, the largest 32-bit
  // int, and also reads as 0 rather than being cut to the limit.
  for (const Case& c : {Case{"11;22;33", {11, 22, 33}}, Case{"a", {0}}, Case{"7;x;9", {7, 0, 9}}, Case{"4;", {4, 0}},
                        Case{"99999999999", {0}}, Case{"-5", {-5}}}) {
    EXPECT_EQ(SuperAwesomeWrapper::ParseStringArrToIntArr(c.text), c.ids) << c.text;
  }
}

TEST_F(SuperAwesomeWrapperTest, InitSetsUpBothFormatsAndTheCloseButtonFollowsTheSetting) {
  for (bool skippable : {false, true}) {
    SCOPED_TRACE(skippable);
    sdk->ClearCalls();
    Kestrova::AppConfig::settings->super_awesome_skipable_ads = skippable;
    // The close button is set up during the start, so each value of the setting needs a new
    // connector, configured after the setting was changed.
    connector = std::make_shared<SuperAwesomeWrapper>();
    Configure("app");
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    std::vector<std::string> methods;
    for (const auto& call : sdk->Calls()) methods.push_back(call.method);
    // The interstitial format is set up completely before the video format, and the setting alters
    // just one call, the one for the video's close button.
    EXPECT_EQ(methods, (std::vector<std::string>{
                           "AwesomeAds.init", "SAInterstitialAd.setConfigurationProduction",
                           "SAInterstitialAd.disableTestMode", "SAInterstitialAd.setOrientationLandscape",
                           "SAInterstitialAd.setCallback", "SAVideoAd.setConfigurationProduction",
                           "SAVideoAd.disableTestMode", "SAVideoAd.setOrientationLandscape",
                           skippable ? "SAVideoAd.enableCloseButtonWithWarning" : "SAVideoAd.disableCloseButton",
                           "SAVideoAd.setCallback"}));
  }
  EXPECT_EQ(SdkLines().front(), "SuperAwesome: Init");
}

TEST_F(SuperAwesomeWrapperTest, WithoutAnAppKeyTheSdkIsNotStarted) {
  // Only the key for players over the age limit is given. The player counts as a child here, so
  // that key is not used and the connector stays disabled.
  Configure("", "", "grown-up key");
  EXPECT_EQ(connector->state, AdService::STATE_DISABLED);
  EXPECT_EQ(sdk->CallCount("AwesomeAds.init"), 0u);
}

TEST_F(SuperAwesomeWrapperTest, ALoadDrawsEachPlacementOfTheListAndAShowPlaysTheFirstAvailableOne) {
  Configure("app");
  auto unit = Unit("11;22;33", AdData::TYPE_VIDEO);
  // The seed makes the draws repeatable. With even draws, the chance that 40 of them miss one of
  // three ids is about 3 × (2/3)^40, less than one in a million, so the set below should hold all
  // three.
  engine->service_random().Seed(7);
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    // Only an empty unit loads, so the state is put back by hand before each draw instead of
    // waiting for the SDK's answer.
    unit->state = AdData::STATE_EMPTY;
    ASSERT_TRUE(connector->LoadAd(unit, nullptr));
    EXPECT_EQ(unit->state, AdData::STATE_LOADING);
  }
  for (int id : Ids("SAVideoAd.load")) drawn.insert(id);
  EXPECT_EQ(drawn, (std::set<int>{11, 22, 33}));
  const auto first = Ids("SAVideoAd.load");
  EXPECT_EQ(SdkLines().back(), "SuperAwesome: Load Video ad with key: " + std::to_string(first.back()));

  // The same seed draws the same ids.
  sdk->ClearCalls();
  engine->service_random().Seed(7);
  for (int i = 0; i < 40; ++i) {
    unit->state = AdData::STATE_EMPTY;
    connector->LoadAd(unit, nullptr);
  }
  EXPECT_EQ(Ids("SAVideoAd.load"), first);

  // The frames let the answers to the loads arrive before availability is set by hand. With 11 off
  // and 22 and 33 on, the list is tried in its own order and 22 plays, whichever id was loaded
  // last.
  Frames(2);
  for (int id : {11, 22, 33}) sdk->SetAvailable(kVideo, id, id != 11);
  ASSERT_TRUE(connector->ShowAd(unit));
  EXPECT_EQ(Ids("SAVideoAd.play"), std::vector<int>{22});
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD);
}

TEST_F(SuperAwesomeWrapperTest, WithNothingAvailableTheShowAsksForPlacementZeroEmptiesTheUnitAndDeclines) {
  Configure("app");
  auto unit = Unit("11;22", AdData::TYPE_INTERSTITIAL);
  unit->state = AdData::STATE_LOADED;
  EXPECT_FALSE(connector->ShowAd(unit));
  // Both ids are asked in turn and refused, so the choice falls back to 0, and the check before
  // playing asks for that id too. The unit was marked loaded, and emptying it lets it load again.
  EXPECT_EQ(Ids("SAInterstitialAd.hasAdAvailable"), (std::vector<int>{11, 22, 0}));
  EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
  EXPECT_EQ(sdk->CallCount("SAInterstitialAd.play"), 0u);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
}

TEST_F(SuperAwesomeWrapperTest, OnlyInterstitialsAndVideosLoadAndAUnitWithoutIdsIsAnExceptionThatDeclines) {
  Configure("app");
  for (const char* type : {AdData::TYPE_BANNER, AdData::TYPE_PANEL}) {
    auto unit = Unit("5", type);
    EXPECT_FALSE(connector->LoadAd(unit, nullptr)) << type;
    EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
  }
  auto loading = Unit("5", AdData::TYPE_VIDEO);
  loading->state = AdData::STATE_LOADING;
  EXPECT_FALSE(connector->LoadAd(loading, nullptr)) << "only an empty unit loads";
  EXPECT_EQ(sdk->CallCount("SAVideoAd.load") + sdk->CallCount("SAInterstitialAd.load"), 0u);

  // The exception does not leave LoadAd: it is logged once, the call returns false and the unit
  // stays empty, so it is not stuck in the loading state.
  auto bare = Unit("", AdData::TYPE_VIDEO);
  EXPECT_FALSE(connector->LoadAd(bare, nullptr));
  EXPECT_EQ(CountLogged("SuperAwesome: LoadAd exception: "), 1);
  EXPECT_EQ(bare->state, AdData::STATE_EMPTY);
}

TEST_F(SuperAwesomeWrapperTest, PlayersOverTheLimitUseTheNoCompKeyAndList) {
  Kestrova::SavedData::SetInt(Kestrova::PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, 1);
  // The stored age has to be read in before Configure, because the app key is chosen there: the
  // third argument instead of the first. The unit follows the same choice, so 44 from its second
  // list is loaded and not 11.
  Kestrova::PrivacySettings::ReadPrivacySettings();
  ASSERT_TRUE(Kestrova::PrivacySettings::age_over_kids_protection_limit());
  Configure("", "", "grown-up key");
  EXPECT_EQ(connector->app_key, "grown-up key");
  auto unit = Unit("11", AdData::TYPE_VIDEO, "44");
  ASSERT_TRUE(connector->LoadAd(unit, nullptr));
  EXPECT_EQ(Ids("SAVideoAd.load"), std::vector<int>{44});
}

TEST_F(SuperAwesomeWrapperTest, EventsOfAShowAreIgnoredWhenNothingIsShowing) {
  Configure("app");
  auto unit = Unit("11", AdData::TYPE_VIDEO);
  unit->state = AdData::STATE_LOADED;
  // Set to true as a marker, so that an event which wrongly resets it would show, just as one that
  // wrongly sets completed would.
  connector->ad_completed = true;
  // Reading the lines also takes them, so this call drops what the start logged and the check
  // below sees only lines caused by the events.
  SdkLines();
  for (SAEvent event : {SAEvent::adFailedToShow, SAEvent::adEnded, SAEvent::adClosed}) {
    connector->RewardedVideoEvent(11, event);
    connector->InterstitialEvent(11, event);
  }
  EXPECT_TRUE(SdkLines().empty());
  EXPECT_TRUE(connector->ad_completed);
  EXPECT_FALSE(connector->completed);
  EXPECT_EQ(unit->state, AdData::STATE_LOADED) << "adClosed would have emptied it";
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
}

TEST_F(SuperAwesomeWrapperTest, AnInterstitialsImpressionReachesFirebaseAndSingularAtLoadAndThePulseAtShow) {
  Configure("app");
  Kestrova::AppConfigAdImpressionRate rate;
  rate.interstitial = 0.25;
  connector->SetAdImpressionRate(rate);
  ListenToImpressions();
  auto unit = Unit("11", AdData::TYPE_INTERSTITIAL);
  // The report made at load names a location, and this field gives it one before any show in this
  // test.
  connector->location_showing = unit->location();  // an ad was shown before
  ASSERT_TRUE(connector->LoadAd(unit, nullptr));
  Frames(2);
  ASSERT_EQ(unit->state, AdData::STATE_LOADED);
  EXPECT_EQ(impressions, (std::vector<std::string>{"firebase impression kids,interstitial,1,movie_theater,",
                                                   "singular impression kids,interstitial,1,movie_theater,"}));
  // The load must have produced the Firebase and Singular lines but no pulse line. Clearing the
  // list here proves that the show adds the pulse line alone and does not repeat the other two.
  impressions.clear();
  ASSERT_TRUE(connector->ShowAd(unit));
  Frames(1);  // adShown
  EXPECT_EQ(impressions, std::vector<std::string>{"pulse impression kids,interstitial,2,movie_theater,"});
  EXPECT_TRUE(connector->completed) << "an interstitial counts once shown";
}

TEST_F(SuperAwesomeWrapperTest, AVideoCountsOnlyWhenItEndedAndAShowNeverInheritsThePreviousCompletion) {
  Configure("app");
  auto unit = Unit("11", AdData::TYPE_VIDEO);
  struct Case {
    std::vector<int> events;
    bool completed;
  };
  // All cases run on one connector, and each one without adEnded follows a completed one. A flag
  // left over from the show before would make the second and the fourth case read true.
  for (const Case& c : {Case{{SuperAwesomeSdk::adShown, SuperAwesomeSdk::adEnded, SuperAwesomeSdk::adClosed}, true},
                        Case{{SuperAwesomeSdk::adShown, SuperAwesomeSdk::adClosed}, false},
                        Case{{SuperAwesomeSdk::adShown, SuperAwesomeSdk::adEnded, SuperAwesomeSdk::adClosed}, true},
                        Case{{SuperAwesomeSdk::adClosed}, false}}) {
    sdk->ScriptPlay(kVideo, c.events);
    sdk->SetAvailable(kVideo, 11, true);
    ASSERT_TRUE(connector->ShowAd(unit));
    // One frame for each scripted event and one to spare: three events get four frames. After
    // adClosed the connector must be enabled again, or the next case could not show.
    Frames(static_cast<int>(c.events.size()) + 1);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_EQ(connector->ad_completed, c.completed) << c.events.size() << " events";
  }
}

TEST_F(SuperAwesomeWrapperTest, TheLoadReportFindsTheUnitByAWholePlacementIdOfItsKidsList) {
  Configure("app");
  auto longer = Unit("112", AdData::TYPE_INTERSTITIAL, "12");
  auto listed = Unit("5;12", AdData::TYPE_VIDEO);
  pulse->lines.clear();
  // As plain text, 12 is also part of "112", and it is the whole no-comp list of the same unit.
  // Only "5;12" has it as a full entry of the kids list, so the report must end in that unit's
  // type, video, although the event came through the interstitial handler.
  connector->InterstitialEvent(12, SAEvent::adEmpty);
  ASSERT_EQ(pulse->lines.size(), 1u);
  EXPECT_EQ(pulse->lines[0].substr(pulse->lines[0].rfind(' ')), " video") << pulse->lines[0];
  EXPECT_NE(pulse->lines[0].find(" false nofill "), std::string::npos) << pulse->lines[0];
  pulse->lines.clear();
  connector->InterstitialEvent(900, SAEvent::adFailedToLoad);
  EXPECT_TRUE(pulse->lines.empty()) << "900 is only in the no-comp lists";
}

TEST_F(SuperAwesomeWrapperTest, EventLinesNameTheFormatTheEventAndThePlacement) {
  Configure("app");
  Unit("11", AdData::TYPE_VIDEO);
  SdkLines();
  connector->RewardedVideoEvent(11, SAEvent::adClicked);
  // No unit of this test has placement 3; the line is written all the same.
  connector->InterstitialEvent(3, SAEvent::adAlreadyLoaded);
  EXPECT_EQ(SdkLines(),
            (std::vector<std::string>{"SuperAwesome: Event Video ad clicked with placement id: 11",
                                      "SuperAwesome: Event Interstitial ad already loaded with placement id: 3"}));
}

TEST_F(SuperAwesomeWrapperTest, TheVersionRows) {
  VersionsConsole console;
  Kestrova::SuperAwesomePackageVersions().OnPackageVersionAdd();
  // The three versions make up a single row with line breaks inside it, and the trailing spaces
  // are part of the comparison.
  EXPECT_EQ(console.rows(), std::vector<std::string>{"Kestrova SuperAwesome: 2.0.2 October 24, 2023\n"
                                                     "SuperAwesome (Motra) SDK: 9.1.0 \n"
                                                     "SuperAwesome (Android) SDK: 9.1.0 \n"});
}

// The orchestrator with only this connector, for a child.
class SuperAwesomeThroughAdServicesTest : public AdServicesFixture {};

TEST_F(SuperAwesomeThroughAdServicesTest, AChildWatchesARewardedVideoToItsEnd) {
  // The connector is registered before Start, so that the network entry with this service id in
  // the configuration has a connector to use.
  Kestrova::Ads::AdServices::RegisterAdService(std::make_shared<SuperAwesomeWrapper>());
  ASSERT_TRUE(Start(Config({Net(AdService::SERVICE_SUPER_AWESOME, "SuperAwesome", true, true, R"(, "key1": "app")")},
                           {Location("movie_theater", 1, {Ad(AdService::SERVICE_SUPER_AWESOME, "11;22", "video")})})));
  Steps(3);  // loads, and the SDK fills
  std::vector<bool> results;
  ASSERT_TRUE(Kestrova::Ads::AdServices::ShowAd(Kestrova::Ads::AdLocation::KEYWORD_MOVIE_THEATER,
                                                [&](bool completed) { results.push_back(completed); }));
  // Results are kept in a list, so a callback that ran twice would fail the check just as a
  // missing one would.
  Steps(6);
  EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
