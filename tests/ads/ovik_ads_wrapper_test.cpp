#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/ovik_ads_wrapper.h"
#include "ads/ovikads/ovik_ads.h"
#include "ads/ovikads/ovik_ads_dummy.h"
#include "connector_fixture.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "platform/house_ad_sdk.h"
#include "support/ad_tracker_server.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdService;
using Kestrova::Ads::OvikAdsWrapper;
using Kestrova::OvikAdsPackage::OvikAds;
using platform::HouseAdSdk;
using Format = HouseAdSdk::Format;
using Kind = HouseAdSdk::Kind;

// The connector over the live facade on "Kestrova" and the stand-in SDK.
class OvikAdsWrapperTest : public ConnectorTest<OvikAdsWrapper, HouseAdSdk> {
 protected:
  // The facade on "Kestrova", then the connector's Init; `clear` forgets the calls so far.
  void Start(bool clear = true) {
    // The facade has to exist before Init runs, since Init throws without one.
    engine::Object::Create("Kestrova")->AddComponent<OvikAds>();
    Kestrova::AppConfigAdNetwork entry;
    entry.ad_network_id = connector->service_id;
    // This title comes back as the word before the ad type in the load reports, as in "true - -1
    // house video".
    entry.title = "house";
    connector->SetData(entry);
    connector->Init();
    // Leaving here keeps the start-up calls on record for a test that wants to read them; no frame
    // has been run by then.
    if (!clear) return;
    Frames(1);
    sdk->ClearCalls();
  }
  // Gives one name per recorded call in call order, so an index into this list is also an index
  // into sdk->Calls().
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : sdk->Calls()) methods.push_back(call.method);
    return methods;
  }
};

TEST_F(OvikAdsWrapperTest, InitPushesTheSettingsInOrderBeforeTheSdkStarts) {
  // Both values are set before Start because Init reads the settings while it pushes them. They
  // are picked out again below by their numbers, 7 and 36.
  Kestrova::AppConfig::settings->ovik_ads_cache_idle_timeout = 7;
  Kestrova::AppConfig::settings->ovik_ads_capping_limit_games_in_row = 36;
  Start(false);
  std::vector<std::string> methods = Methods();
  // This is the exact order expected of the settings calls; adding, dropping or moving a push in
  // the connector means changing this list too.
  const std::vector<std::string> settings{"setDebugMode",
                                          "setCacheIdleTimeout",
                                          "setCacheFailedTimeout",
                                          "setCacheHandleTimeout",
                                          "setConnectionSpeedLimit",
                                          "setConnectionTimeout",
                                          "setSpeedTestPacketUrl",
                                          "setSpeedTestPacketSize",
                                          "setVastUrl",
                                          "setCacheStaticLimit",
                                          "setCacheVideoLimit",
                                          "setCachePanelLimit",
                                          "setCachedAdsQueueLimit",
                                          "setAutoCacheStaticState",
                                          "setAutoCacheVideoState",
                                          "setAutoCachePanelState",
                                          "setCachedAdsQueueState",
                                          "setInstallTrackingUrl",
                                          "setCloseableVideo",
                                          "interstitialVideoDuration",
                                          "setSingularEnabled",
                                          "setCampaignCappingState",
                                          "setCreativeCappingState",
                                          "setGameCappingState",
                                          "setCampaignInRowCappingState",
                                          "setCreativeInRowCappingState",
                                          "setGameInRowCappingState",
                                          "setCampaignMaxLoadsCappingState",
                                          "setCreativeMaxLoadsCappingState",
                                          "setGameMaxLoadsCappingState",
                                          "setCampaignsCappedByAdType",
                                          "setCreativeCappedByAdType",
                                          "setGamesCappedByAdType",
                                          "setCampaignsInRowLimit",
                                          "setCreativeInRowLimit",
                                          "setGameInRowLimit",
                                          "setCappingPerCampaign",
                                          "setCappingPerCreative",
                                          "setCappingPerGame"};
  // Calls outside the list, such as "init", are filtered out, so they may fall anywhere. A setting
  // pushed twice is kept twice and makes the comparison fail.
  std::vector<std::string> seen;
  for (const auto& m : methods)
    if (std::find(settings.begin(), settings.end(), m) != settings.end()) seen.push_back(m);
  EXPECT_EQ(seen, settings);
  // Finds the position of the first call with that name. The same number then serves to fetch the
  // arguments of that call.
  const auto at = [&](const std::string& m) { return std::find(methods.begin(), methods.end(), m) - methods.begin(); };
  EXPECT_LT(at("setCappingPerGame"), at("init"));
  // The value pushed is the last argument of the recorded call.
  EXPECT_EQ(engine::FromNativeValue<std::int32_t>(sdk->Calls()[at("setCacheIdleTimeout")].args.back()), 7);
  EXPECT_EQ(engine::FromNativeValue<std::int32_t>(sdk->Calls()[at("setGameInRowLimit")].args.back()), 36);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
}

// Start is not used here, so there is no "Kestrova" object. The throw has to come before any SDK
// call and before the state changes, which leaves the connector as it was.
TEST_F(OvikAdsWrapperTest, InitWithoutAFacadeFailsAtOnceAndStaysDisabled) {
  EXPECT_THROW(connector->Init(), std::runtime_error);
  EXPECT_EQ(connector->state, AdService::STATE_DISABLED);
  EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(OvikAdsWrapperTest, LoadAdStartsEachTypeOnceAndRecordsEveryUnit) {
  Start();
  struct Case {
    const char* type;
    const char* method;  // none: refused
  };
  // The banner is the one type here with no load method: LoadAd returns false for it and the SDK
  // hears nothing.
  for (const Case& c : {Case{AdData::TYPE_INTERSTITIAL, "loadInterstitial"},
                        Case{AdData::TYPE_INTERSTITIAL_VIDEO, "loadInterstitialVideo"},
                        Case{AdData::TYPE_VIDEO, "loadRewardedVideo"}, Case{AdData::TYPE_PLAYABLE, "loadPlayable"},
                        Case{AdData::TYPE_PANEL, "loadPanel"}, Case{AdData::TYPE_BANNER, nullptr}}) {
    SCOPED_TRACE(c.type);
    sdk->ClearCalls();
    auto unit = Unit("", c.type);
    EXPECT_EQ(connector->LoadAd(unit, nullptr), c.method != nullptr);
    // lastAdData is what later load reports refer to. It is filled in even for the banner, whose
    // load is refused because of its type.
    EXPECT_EQ(connector->lastAdData[c.type], unit) << "recorded whatever the type";
    if (!c.method) {
      EXPECT_TRUE(sdk->Calls().empty());
      continue;
    }
    EXPECT_EQ(Methods(), std::vector<std::string>{c.method});
    EXPECT_EQ(unit->state, AdData::STATE_LOADING);
    // A refusal because of the unit's state differs from one because of its type: the second unit
    // is not recorded, so lastAdData still holds the first, whose answer is still due.
    auto again = Unit("", c.type);
    again->state = AdData::STATE_LOADING;
    EXPECT_FALSE(connector->LoadAd(again, nullptr)) << "a unit not empty is not reloaded";
    EXPECT_EQ(connector->lastAdData[c.type], unit);
  }
}

TEST_F(OvikAdsWrapperTest, ShowsEmptyTheRightUnitsAndACachedShowServesOnce) {
  Start();
  struct Case {
    const char* type;
    bool cached;
    const char* method;
    bool returns;
    std::vector<std::string> emptied;  // types of the loaded bystanders that end empty
  };
  // An interstitial show empties just the unit passed in, while showing either video kind empties
  // the loaded units of both kinds, and a playable show empties the other playable too. Cached
  // shows leave all bystanders loaded. The panel's show call is sent, but ShowAd returns false and
  // nothing is emptied.
  for (const Case& c : {Case{AdData::TYPE_INTERSTITIAL, false, "showInterstitial", true, {}},
                        Case{AdData::TYPE_VIDEO,
                             false,
                             "showRewardedVideo",
                             true,
                             {AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO}},
                        Case{AdData::TYPE_INTERSTITIAL_VIDEO,
                             false,
                             "showInterstitialVideo",
                             true,
                             {AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO}},
                        Case{AdData::TYPE_PLAYABLE, false, "showPlayable", true, {AdData::TYPE_PLAYABLE}},
                        Case{AdData::TYPE_VIDEO, true, "showCachedRewardedVideo", true, {}},
                        Case{AdData::TYPE_INTERSTITIAL, true, "showCachedInterstitial", true, {}},
                        Case{AdData::TYPE_PANEL, false, "showPanel", false, {}}}) {
    SCOPED_TRACE(std::string(c.type) + (c.cached ? " cached" : ""));
    // No frames run in this loop, so a show from the previous case never closes. The units and the
    // showing state it left behind have to be cleared by hand.
    connector->ads.clear();
    connector->state = AdService::STATE_ENABLED;
    std::vector<std::shared_ptr<AdData>> bystanders;
    // One loaded unit of each of these types stands by, so that a show emptying too many or too
    // few units is noticed.
    for (const char* type :
         {AdData::TYPE_INTERSTITIAL, AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO, AdData::TYPE_PLAYABLE}) {
      bystanders.push_back(Unit("b", type));
      bystanders.back()->state = AdData::STATE_LOADED;
    }
    auto unit = Unit("", c.type);
    // A cached unit is passed in empty on purpose: the cache flag alone must be enough for the
    // show to go ahead.
    unit->state = c.cached ? AdData::STATE_EMPTY : AdData::STATE_LOADED;
    unit->is_ad_cached = c.cached;
    sdk->ClearCalls();
    EXPECT_EQ(connector->ShowAd(unit), c.returns);
    EXPECT_EQ(Methods(), std::vector<std::string>{c.method});
    // The return value and the state go together: true means a full-screen show has begun, false
    // leaves the connector enabled.
    EXPECT_EQ(connector->state, c.returns ? AdService::STATE_SHOWING_AD : AdService::STATE_ENABLED);
    // A cached unit was empty from the start, so its state would prove nothing here.
    if (!c.cached) {
      EXPECT_EQ(unit->state, c.returns ? AdData::STATE_EMPTY : AdData::STATE_LOADED);
    }
    EXPECT_FALSE(unit->is_ad_cached) << "a cache serves one show";
    for (const auto& b : bystanders) {
      const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), b->type) != c.emptied.end();
      EXPECT_EQ(b->state, emptied ? AdData::STATE_EMPTY : AdData::STATE_LOADED) << b->type;
    }
  }
}

TEST_F(OvikAdsWrapperTest, AShowEndsByItsCloseWithTheCompletionOfItsOwnEvents) {
  Start();
  struct Case {
    const char* type;
    Format format;
    HouseAdSdk::ShowAnswer answer;
    bool completed;
  };
  // The two rewarded video rows differ only in the SDK's answer. The uncompleted one follows a
  // completed one on the same connector, so a completion flag left over from the earlier show
  // would be caught.
  for (const Case& c :
       {Case{AdData::TYPE_INTERSTITIAL, Format::Interstitial, HouseAdSdk::ShowAnswer::Completes, true},
        Case{AdData::TYPE_VIDEO, Format::RewardedVideo, HouseAdSdk::ShowAnswer::Completes, true},
        Case{AdData::TYPE_VIDEO, Format::RewardedVideo, HouseAdSdk::ShowAnswer::ClosesUncompleted, false},
        Case{AdData::TYPE_PLAYABLE, Format::Playable, HouseAdSdk::ShowAnswer::ClosesUncompleted, false}}) {
    SCOPED_TRACE(c.type);
    sdk->ScriptShow(c.format, c.answer);
    auto unit = Unit("", c.type);
    unit->state = AdData::STATE_LOADED;
    ASSERT_TRUE(connector->ShowAd(unit));
    // The scripted events arrive during these frames; the close among them brings the state back
    // from showing to enabled.
    Frames(10);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_EQ(connector->ad_completed, c.completed);
  }
}

TEST_F(OvikAdsWrapperTest, ARewardedVideoClosedWithoutItsCompletedEventCountsOnlyAfterTenSeconds) {
  Start();
  struct Case {
    int close_frames;  // frames of 0.25 s between opened and closed
    bool completed;
  };
  // At 0.25 s a frame, 30 frames make 7.5 s, under the ten-second mark, so the show does not
  // count. 44 frames make 11 s, past the mark, so it counts even with no completed event.
  for (const Case& c : {Case{30, false}, Case{44, true}}) {
    SCOPED_TRACE(c.close_frames);
    // The script holds an opened and a closed event and no completed one, which leaves the time
    // between the two as the only ground for counting the show.
    sdk->ScriptShowReplies(Format::RewardedVideo, {{Kind::Opened, ""}, {Kind::Closed, "", c.close_frames}});
    auto unit = Unit("", AdData::TYPE_VIDEO);
    unit->state = AdData::STATE_LOADED;
    ASSERT_TRUE(connector->ShowAd(unit));
    // Five frames beyond the scripted close, 35 or 49 in all, leave room for the event to be
    // delivered and handled.
    Frames(c.close_frames + 5);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_EQ(connector->ad_completed, c.completed);
  }
}

TEST_F(OvikAdsWrapperTest, AnInterstitialVideoLoadMarksBothVideoKinds) {
  Start();
  auto video = Unit("", AdData::TYPE_VIDEO);
  auto interstitialVideo = Unit("", AdData::TYPE_INTERSTITIAL_VIDEO);
  sdk->ScriptLoad(Format::InterstitialVideo, HouseAdSdk::LoadAnswer::Fills);
  // Only the interstitial video unit is loaded. The rewarded video unit becomes loaded through the
  // same fill, the counterpart of a show of either kind emptying both.
  ASSERT_TRUE(connector->LoadAd(interstitialVideo, nullptr));
  Frames(10);
  EXPECT_EQ(video->state, AdData::STATE_LOADED);
  EXPECT_EQ(interstitialVideo->state, AdData::STATE_LOADED);
}

TEST_F(OvikAdsWrapperTest, OnlyAnErrorOfTheFamilyOnScreenEndsTheShow) {
  Start();
  // With no scripted answer the video stays on screen, and the test can send errors by hand, one
  // at a time.
  sdk->ScriptShow(Format::RewardedVideo, HouseAdSdk::ShowAnswer::Nothing);
  auto video = Unit("", AdData::TYPE_VIDEO);
  video->state = AdData::STATE_LOADED;
  ASSERT_TRUE(connector->ShowAd(video));
  Frames(1);
  // The three errors go in this order because the last one ends the show. The first carries the
  // same text as the last, so the format alone decides between them; the second has the right
  // format but the time-out text.
  ASSERT_TRUE(sdk->SendNow(Format::Interstitial, Kind::Error, HouseAdSdk::kErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "a background load error leaves the video on";
  ASSERT_TRUE(sdk->SendNow(Format::RewardedVideo, Kind::Error, HouseAdSdk::kTimeoutErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "a time-out is not an end";
  ASSERT_TRUE(sdk->SendNow(Format::RewardedVideo, Kind::Error, HouseAdSdk::kErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
  // A show ended by an error does not count as watched.
  EXPECT_FALSE(connector->ad_completed);
}

TEST_F(OvikAdsWrapperTest, LoadReportsSpeakOfTheLastUnitOfTheType) {
  Start();
  struct Case {
    HouseAdSdk::LoadAnswer answer;
    std::string report;  // after "TrackAdLoaded <load time> ": success, reason, attempt, title, type
  };
  // The unit starts each case at attempt 2. A no fill reports 3, one more; an error reports 2
  // unchanged; a fill reports -1, with "-" in place of a reason.
  for (const Case& c :
       {Case{HouseAdSdk::LoadAnswer::NoFill, "false nofill 3 house video"},
        Case{HouseAdSdk::LoadAnswer::Error, std::string("false ") + HouseAdSdk::kErrorText + " 2 house video"},
        Case{HouseAdSdk::LoadAnswer::Fills, "true - -1 house video"}}) {
    SCOPED_TRACE(c.report);
    auto unit = Unit("", AdData::TYPE_VIDEO);
    unit->attempt = 2;
    sdk->ScriptLoad(Format::RewardedVideo, c.answer);
    ASSERT_TRUE(connector->LoadAd(unit, nullptr));
    // Cleared after LoadAd, so that the single line expected below can only come from the SDK's
    // answer.
    pulse->lines.clear();
    Frames(10);
    ASSERT_EQ(pulse->lines.size(), 1u);
    // The load time varies from run to run, so it is read from the unit once the answer is in
    // rather than written into the expected text.
    const std::string prefix = "TrackAdLoaded " + std::to_string(unit->load_time) + " ";
    EXPECT_EQ(pulse->lines[0], prefix + c.report);
    unit->SetEmpty();
  }
  pulse->lines.clear();
  // No playable was loaded in this test, so lastAdData has no unit of that type for a report to
  // describe.
  ASSERT_TRUE(sdk->SendNow(Format::Playable, Kind::NoFill, HouseAdSdk::kNoFillText));
  Frames(2);
  EXPECT_TRUE(pulse->lines.empty()) << "no report for a type never loaded";
}

TEST_F(OvikAdsWrapperTest, EveryOtherFamilyReportsItsLoadsToo) {
  Start();
  struct Case {
    const char* type;
    Format format;
    HouseAdSdk::LoadAnswer answer;
    std::string report;  // after the load time
  };
  const std::string error = HouseAdSdk::kErrorText;
  // The attempt numbers follow the same pattern for each family: 3 after a no fill, 2 after an
  // error, -1 after a fill. A time-out is reported like any other error, with its own text as the
  // reason.
  for (const Case& c : {
           Case{AdData::TYPE_INTERSTITIAL, Format::Interstitial, HouseAdSdk::LoadAnswer::Fills,
                "true - -1 house interstitial"},
           Case{AdData::TYPE_INTERSTITIAL, Format::Interstitial, HouseAdSdk::LoadAnswer::Error,
                "false " + error + " 2 house interstitial"},
           Case{AdData::TYPE_INTERSTITIAL_VIDEO, Format::InterstitialVideo, HouseAdSdk::LoadAnswer::NoFill,
                "false nofill 3 house interstitial_video"},
           Case{AdData::TYPE_PLAYABLE, Format::Playable, HouseAdSdk::LoadAnswer::NoFill,
                "false nofill 3 house playable"},
           Case{AdData::TYPE_PLAYABLE, Format::Playable, HouseAdSdk::LoadAnswer::TimeoutError,
                std::string("false ") + HouseAdSdk::kTimeoutErrorText + " 2 house playable"},
           Case{AdData::TYPE_PANEL, Format::Panel, HouseAdSdk::LoadAnswer::Fills, "true - -1 house panel"},
           Case{AdData::TYPE_PANEL, Format::Panel, HouseAdSdk::LoadAnswer::NoFill, "false nofill 3 house panel"},
           // The panel's error report names no message.
           Case{AdData::TYPE_PANEL, Format::Panel, HouseAdSdk::LoadAnswer::Error, "false error 2 house panel"},
       }) {
    SCOPED_TRACE(c.report);
    // Drops the units of earlier cases, as several rows share a type and an answer could otherwise
    // touch an old unit.
    connector->ads.clear();
    auto unit = Unit("", c.type);
    unit->attempt = 2;
    sdk->ScriptLoad(c.format, c.answer);
    ASSERT_TRUE(connector->LoadAd(unit, nullptr));
    pulse->lines.clear();
    Frames(10);
    ASSERT_EQ(pulse->lines.size(), 1u);
    EXPECT_EQ(pulse->lines[0], "TrackAdLoaded " + std::to_string(unit->load_time) + " " + c.report);
  }
}

// The connector's ad tracker rows, "<action> <ad type>", as the tracker of the test received them.
class OvikAdsTrackedTest : public OvikAdsWrapperTest {
 protected:
  // The base set-up goes first because the settings are written through right after it. Both
  // values are in place before a test calls Start and so before Init.
  void SetUp() override {
    OvikAdsWrapperTest::SetUp();
    Kestrova::AppConfig::settings->ad_tracker_enabled = true;
    Kestrova::AppConfig::settings->ad_tracker_link = tracker.Link();
  }
  // Returns the rows added since the previous call, because SdkLines hands over only the lines
  // logged since it was last read. Each call thus uses up its rows, and a test has to compare them
  // step by step.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // Cuts one query value out of the address: "action=load&ad_type=panel" gives "load" for
    // "action". For the last parameter no "&" follows, and the oversized length makes substr run
    // to the end of the string. A missing name gives "?", so the comparison fails visibly.
    const auto field = [](const std::string& url, const std::string& name) {
      const auto at = url.find(name + "=");
      if (at == std::string::npos) return std::string("?");
      const auto from = at + name.size() + 1;
      return url.substr(from, url.find('&', from) - from);
    };
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const auto& line : SdkLines())
      if (line.rfind("StatsTracker CallUrl", 0) == 0)
        rows.push_back(field(line, "action") + " " + field(line, "ad_type"));
    // The log shows what was sent, and this checks that the server got at least as many. The count
    // is a running total: after one row and then two more, the second call asks for 1 + 2 = 3.
    EXPECT_GE(tracker.Received(sent_ + rows.size()).size(), sent_ + rows.size());
    sent_ += rows.size();
    return rows;
  }
  test_support::AdTrackerServer tracker;
  // Rows returned by earlier calls, needed because the server's count covers the whole test.
  std::size_t sent_ = 0;
};

TEST_F(OvikAdsTrackedTest, APanelIsTrackedLoadedShownAndClickedAndNeverTakesTheScreen) {
  Start();
  auto panel = Unit("", AdData::TYPE_PANEL);
  ASSERT_TRUE(connector->LoadAd(panel, nullptr));
  Frames(10);
  EXPECT_EQ(panel->state, AdData::STATE_LOADED);
  EXPECT_EQ(Rows(), std::vector<std::string>{"load panel"});

  sdk->ScriptShow(Format::Panel, HouseAdSdk::ShowAnswer::CompletesAfterAClick);
  EXPECT_FALSE(connector->ShowAd(panel)) << "a panel is no full-screen show";
  Frames(10);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"show panel", "click panel"}));
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);

  // A video that stays on screen shows whether panel events, sent while it runs, are wrongly taken
  // as its end.
  sdk->ScriptShow(Format::RewardedVideo, HouseAdSdk::ShowAnswer::Nothing);
  auto video = Unit("", AdData::TYPE_VIDEO);
  video->state = AdData::STATE_LOADED;
  ASSERT_TRUE(connector->ShowAd(video));
  ASSERT_TRUE(sdk->SendNow(Format::Panel, Kind::Error, HouseAdSdk::kErrorText));
  ASSERT_TRUE(sdk->SendNow(Format::Panel, Kind::NoFill, HouseAdSdk::kNoFillText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "a panel's error or no fill leaves the video on";
  EXPECT_EQ(panel->state, AdData::STATE_EMPTY) << "emptied by its no fill";
  // Neither the two panel events nor the video, for which no events were scripted, adds a tracker
  // row.
  EXPECT_TRUE(Rows().empty());
}

TEST_F(OvikAdsWrapperTest, ConversionModelsReachOnlyListenersAndNativeLinesTheConsole) {
  Start();
  ASSERT_TRUE(sdk->SendConversionModelUpdate(std::nullopt));
  Frames(2);
  sdk->ClearCalls();
  ASSERT_TRUE(sdk->SendConversionModelUpdate(std::nullopt));
  Frames(2);
  // Skipping the fetch saves a call into the SDK whose result would have no receiver.
  EXPECT_TRUE(Methods().empty()) << "nobody listens, so the model is not fetched";
  std::vector<bool> models;
  OvikAdsWrapper::ConversionModelUpdatedEvent.Add(
      [&](const std::optional<OvikAdsWrapper::ConversionModel>& model) { models.push_back(model.has_value()); });
  // With a listener added, the same update now reaches it. The SDK has no model to give, so the
  // listener is called once with an empty optional, noted as false.
  ASSERT_TRUE(sdk->SendConversionModelUpdate(std::nullopt));
  Frames(2);
  EXPECT_EQ(models, std::vector<bool>{false});
  // Called only to use up the lines logged so far, so that the search below covers just what
  // follows.
  SdkLines();
  ASSERT_TRUE(sdk->SendLoggedMessage("cache warm"));
  Frames(2);
  const auto lines = SdkLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OvikAds (native): cache warm"), lines.end());
}

// A back end that notes the start-up calls no Java method carries.
class StartupBackEnd : public Kestrova::OvikAdsPackage::OvikAdsDummy {
 public:
  // All three overrides write to one list, so a test can check their order as well as their
  // presence.
  void SetDebugMode(bool _status) override { calls.push_back(std::string("debug ") + (_status ? "on" : "off")); }
  void InitSharedData(const std::string& _suite_name) override { calls.push_back("shared " + _suite_name); }
  void TrackInstall() override { calls.push_back("install"); }
  std::vector<std::string> calls;
};

TEST_F(OvikAdsWrapperTest, TheInstallIsTrackedOnlyOnTheFirstRunAndTestModeForcesTheDebugMode) {
  using Kestrova::Utils::Debug::SDKDebug;
  struct Case {
    bool first_run;
    bool test_mode;
    bool debug_setting;
    std::vector<std::string> calls;
  };
  // The debug mode comes out on if either the setting or the test mode asks for it; the third row
  // has the setting off and still expects "debug on". The install comes last, after the shared
  // data is set up, and only in the first-run row.
  for (const Case& c :
       {Case{true, false, false, {"debug off", "shared " + OvikAdsWrapper::shared_data_name, "install"}},
        Case{false, false, true, {"debug on", "shared " + OvikAdsWrapper::shared_data_name}},
        Case{false, true, false, {"debug on", "shared " + OvikAdsWrapper::shared_data_name}}}) {
    SCOPED_TRACE(std::string(c.test_mode ? "test mode" : "") + (c.debug_setting ? "debug setting" : ""));
    // Each case needs its own start of the app, since the facade, saved data and settings are
    // shared state that the previous case has already filled.
    RestartApp();
    Kestrova::SavedData::Init();
    Kestrova::AppConfig::settings.emplace();
    Kestrova::AppConfig::settings->ovik_ads_debug_enabled = c.debug_setting;
    // Set after SavedData::Init, so that the value of the case is the one in force when the
    // connector starts.
    Kestrova::SavedData::first_run = c.first_run;
    // The 0 is written out as well, so that a case without test mode does not depend on what was
    // stored before.
    Kestrova::SavedData::SetInt(SDKDebug::TestModeKey(SDKDebug::ServiceName::OvikAds), c.test_mode ? 1 : 0);
    auto backEnd = std::make_shared<StartupBackEnd>();
    // The back end goes in before the facade component and Init, because the calls it has to note
    // are made during start-up.
    OvikAds::ovikAds = backEnd;
    connector = std::make_shared<OvikAdsWrapper>();
    engine::Object::Create("Kestrova")->AddComponent<OvikAds>();
    connector->Init();
    EXPECT_EQ(backEnd->calls, c.calls);
  }
}

// Runs the connector behind AdServices, from configuration to the caller's callback, where the
// tests above call LoadAd and ShowAd themselves.
class OvikAdsThroughAdServicesTest : public AdServicesFixture {};

TEST_F(OvikAdsThroughAdServicesTest, AChildWatchesARewardedHouseAdToItsEnd) {
  // Placed before the services start, as the connector's Init needs the facade.
  engine::Object::Create("Kestrova")->AddComponent<OvikAds>();
  Kestrova::Ads::AdServices::RegisterAdService(std::make_shared<OvikAdsWrapper>());
  // One network and one location with a single video ad leave the connector as the only possible
  // source of the show.
  ASSERT_TRUE(Start(Config({Net(AdService::SERVICE_OVIKADS, "OvikAds", true, true)},
                           {Location("movie_theater", 1, {Ad(AdService::SERVICE_OVIKADS, "", "video")})})));
  Steps(5);  // loads, and the SDK fills
  std::vector<bool> results;
  ASSERT_TRUE(Kestrova::Ads::AdServices::ShowAd(Kestrova::Ads::AdLocation::KEYWORD_MOVIE_THEATER,
                                                [&](bool completed) { results.push_back(completed); }));
  Steps(10);
  // Comparing the whole list checks two things: that the show was reported as completed, and that
  // the callback ran exactly once.
  EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
