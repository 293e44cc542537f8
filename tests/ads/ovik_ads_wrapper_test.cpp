#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "ads/ovik_ads_wrapper.h"
#include "ads/ovikads/ovik_ads.h"
#include "connector_fixture.h"
#include "core/app_config.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "platform/house_ad_sdk.h"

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
    engine::Object::Create("Kestrova")->AddComponent<OvikAds>();
    Kestrova::AppConfigAdNetwork entry;
    entry.ad_network_id = connector->service_id;
    entry.title = "house";
    connector->SetData(entry);
    connector->Init();
    if (!clear) return;
    Frames(1);
    sdk->ClearCalls();
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : sdk->Calls()) methods.push_back(call.method);
    return methods;
  }
};

TEST_F(OvikAdsWrapperTest, InitPushesTheSettingsInOrderBeforeTheSdkStarts) {
  Kestrova::AppConfig::settings->ovik_ads_cache_idle_timeout = 7;
  Kestrova::AppConfig::settings->ovik_ads_capping_limit_games_in_row = 36;
  Start(false);
  std::vector<std::string> methods = Methods();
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
  std::vector<std::string> seen;
  for (const auto& m : methods)
    if (std::find(settings.begin(), settings.end(), m) != settings.end()) seen.push_back(m);
  EXPECT_EQ(seen, settings);
  const auto at = [&](const std::string& m) { return std::find(methods.begin(), methods.end(), m) - methods.begin(); };
  EXPECT_LT(at("setCappingPerGame"), at("init"));
  EXPECT_EQ(engine::FromNativeValue<std::int32_t>(sdk->Calls()[at("setCacheIdleTimeout")].args.back()), 7);
  EXPECT_EQ(engine::FromNativeValue<std::int32_t>(sdk->Calls()[at("setGameInRowLimit")].args.back()), 36);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
}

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
  for (const Case& c : {Case{AdData::TYPE_INTERSTITIAL, "loadInterstitial"},
                        Case{AdData::TYPE_INTERSTITIAL_VIDEO, "loadInterstitialVideo"},
                        Case{AdData::TYPE_VIDEO, "loadRewardedVideo"}, Case{AdData::TYPE_PLAYABLE, "loadPlayable"},
                        Case{AdData::TYPE_PANEL, "loadPanel"}, Case{AdData::TYPE_BANNER, nullptr}}) {
    SCOPED_TRACE(c.type);
    sdk->ClearCalls();
    auto unit = Unit("", c.type);
    EXPECT_EQ(connector->LoadAd(unit, nullptr), c.method != nullptr);
    EXPECT_EQ(connector->lastAdData[c.type], unit) << "recorded whatever the type";
    if (!c.method) {
      EXPECT_TRUE(sdk->Calls().empty());
      continue;
    }
    EXPECT_EQ(Methods(), std::vector<std::string>{c.method});
    EXPECT_EQ(unit->state, AdData::STATE_LOADING);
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
    connector->ads.clear();
    connector->state = AdService::STATE_ENABLED;
    std::vector<std::shared_ptr<AdData>> bystanders;
    for (const char* type :
         {AdData::TYPE_INTERSTITIAL, AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO, AdData::TYPE_PLAYABLE}) {
      bystanders.push_back(Unit("b", type));
      bystanders.back()->state = AdData::STATE_LOADED;
    }
    auto unit = Unit("", c.type);
    unit->state = c.cached ? AdData::STATE_EMPTY : AdData::STATE_LOADED;
    unit->is_ad_cached = c.cached;
    sdk->ClearCalls();
    EXPECT_EQ(connector->ShowAd(unit), c.returns);
    EXPECT_EQ(Methods(), std::vector<std::string>{c.method});
    EXPECT_EQ(connector->state, c.returns ? AdService::STATE_SHOWING_AD : AdService::STATE_ENABLED);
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
    Frames(10);
    EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
    EXPECT_EQ(connector->ad_completed, c.completed);
  }
}

TEST_F(OvikAdsWrapperTest, AnInterstitialVideoLoadMarksBothVideoKinds) {
  Start();
  auto video = Unit("", AdData::TYPE_VIDEO);
  auto interstitialVideo = Unit("", AdData::TYPE_INTERSTITIAL_VIDEO);
  sdk->ScriptLoad(Format::InterstitialVideo, HouseAdSdk::LoadAnswer::Fills);
  ASSERT_TRUE(connector->LoadAd(interstitialVideo, nullptr));
  Frames(10);
  EXPECT_EQ(video->state, AdData::STATE_LOADED);
  EXPECT_EQ(interstitialVideo->state, AdData::STATE_LOADED);
}

TEST_F(OvikAdsWrapperTest, OnlyAnErrorOfTheFamilyOnScreenEndsTheShow) {
  Start();
  sdk->ScriptShow(Format::RewardedVideo, HouseAdSdk::ShowAnswer::Nothing);
  auto video = Unit("", AdData::TYPE_VIDEO);
  video->state = AdData::STATE_LOADED;
  ASSERT_TRUE(connector->ShowAd(video));
  Frames(1);
  ASSERT_TRUE(sdk->SendNow(Format::Interstitial, Kind::Error, HouseAdSdk::kErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "a background load error leaves the video on";
  ASSERT_TRUE(sdk->SendNow(Format::RewardedVideo, Kind::Error, HouseAdSdk::kTimeoutErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_SHOWING_AD) << "a time-out is not an end";
  ASSERT_TRUE(sdk->SendNow(Format::RewardedVideo, Kind::Error, HouseAdSdk::kErrorText));
  Frames(2);
  EXPECT_EQ(connector->state, AdService::STATE_ENABLED);
  EXPECT_FALSE(connector->ad_completed);
}

}  // namespace
