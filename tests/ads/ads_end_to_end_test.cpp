#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/eventservice/base_package_connector.h"
#include "ads/firebase_wrapper.h"
#include "ads/ovikads/ovik_ads.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/native_value.h"
#include "engine/object.h"
#include "engine/random_source.h"
#include "ovik_pulse_fixture.h"
#include "platform/ad_standin_defaults.h"
#include "platform/firebase_analytics.h"
#include "platform/house_ad_sdk.h"
#include "platform/iron_source_sdk.h"
#include "platform/kidoz_sdk.h"
#include "platform/singular_sdk.h"
#include "platform/super_awesome_sdk.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;
using Json = nlohmann::json;

// The game's ads as they run: the game's embedded configuration (networks 17, 7, 3 and 4 with its
// locations), the connectors registered at load time over the stand-ins of their SDKs, the house-ad
// facade on "Kestrova", the analytics listeners and the event service on a loopback server of the
// test's own. The consent package's blocker is left out (its own suites cover it). Frames are
// 0.25 s; the stand-ins answer a frame after each call and, without the game's settings file, keep
// an ad open for one frame, fill every load and reward every video.
class AdsEndToEndTest : public OvikPulseTest {
 protected:
  void SetUp() override {
    OvikPulseTest::SetUp();
    Kestrova::OvikPulsePackage::BasePackageConnector::Init();
    AdServices::initBlockers.clear();
    engine->random().Seed(7);
    engine::Object::Create("Kestrova")->AddComponent<Kestrova::OvikAdsPackage::OvikAds>();
  }

  // The game's embedded configuration for this test's bundle, with analytics keys of the test and
  // the ad-quality key left out (so it counts as loaded at once), no ad tracker, and Firebase
  // collecting in the player's country; `change` edits it further.
  static Json GameConfig(const std::function<void(Json&)>& change = {}) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/game/resources/app_config.android.json");
    Json config = Json::parse(in);
    config["info"]["bundle_id"] = kBundleId;
    config["info"]["country"] = "DE";
    config["settings"]["soomla_app_key"] = "";
    config["settings"]["singular_api_key"] = "singular-key";
    config["settings"]["singular_api_secret"] = "singular-secret";
    // No requests to the ad tracker's outside address (its own suites cover them).
    config["settings"]["ad_tracker_enabled"] = false;
    // An empty list switches Firebase's collection off.
    config["settings"]["ga_disabled_countries"] = "US;CN";
    if (change) change(config);
    return config;
  }
  static Json& Network(Json& config, int id) {
    for (Json& network : config["ad_networks"])
      if (network["ad_network_id"] == id) return network;
    throw std::logic_error("no network " + std::to_string(id));
  }
  static Json& Location(Json& config, const std::string& keyword) {
    for (Json& location : config["ads"])
      if (location["keyword"] == keyword) return location;
    throw std::logic_error("no location " + keyword);
  }
  // Every ad of the location with the same fill rate, so no draw reorders them.
  static void FillRates(Json& config, const std::string& keyword, int rate) {
    for (Json& ad : Location(config, keyword)["ad"]) ad["fill_rate"] = rate;
  }

  // Applies the configuration and runs until the orchestrator is enabled and its first loads have
  // been answered.
  void Start(const Json& config) {
    AdServices::Init();
    ASSERT_TRUE(AppConfig::InitData(config.dump()));
    ASSERT_TRUE(StepUntil([] { return AdServices::state() == AdServices::STATE_ENABLED; }, 20));
    Seconds(1);
  }
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) Step();
  }
  // Shows an ad at the keyword and runs until it has ended; the callback's answer, none when
  // nothing was shown or no callback came.
  std::optional<bool> Show(const Kestrova::Ads::AdLocationKeyword& keyword) {
    std::optional<bool> finished;
    if (!AdServices::ShowAd(keyword, [&](bool completed) { finished = completed; })) return std::nullopt;
    StepUntil([&] { return finished.has_value(); }, 100);
    return finished;
  }
  // The networks of the "AdServices.ShowAd, service: N" lines so far, oldest first.
  std::vector<int> ShownServices() {
    std::vector<int> ids;
    std::lock_guard<std::mutex> lock(allMutex);
    const std::string prefix = "AdServices.ShowAd, service: ";
    for (const auto& line : all)
      if (line.rfind(prefix, 0) == 0) ids.push_back(std::stoi(line.substr(prefix.size())));
    return ids;
  }

  template <class Sdk>
  std::shared_ptr<Sdk> Find() {
    return engine->nativeBridge().FindClassAs<Sdk>(Sdk::kClassName);
  }
  std::shared_ptr<platform::IronSourceSdk> IronSource() { return Find<platform::IronSourceSdk>(); }
  std::shared_ptr<platform::SuperAwesomeSdk> SuperAwesome() { return Find<platform::SuperAwesomeSdk>(); }
  std::shared_ptr<platform::KidozSdk> Kidoz() { return Find<platform::KidozSdk>(); }

  // The text arguments of every call of the method on the stand-in, one line per call.
  template <class Sdk>
  static std::vector<std::string> TextArgs(const Sdk& sdk, const std::string& method) {
    std::vector<std::string> lines;
    for (const auto& call : sdk.Calls()) {
      if (call.method != method) continue;
      std::string line;
      for (const auto& arg : call.args) {
        if (const auto* text = std::get_if<std::string>(&arg)) line += (line.empty() ? "" : ",") + *text;
        if (const auto* number = std::get_if<std::int32_t>(&arg))
          line += (line.empty() ? "" : ",") + std::to_string(*number);
        if (const auto* flag = std::get_if<bool>(&arg))
          line += (line.empty() ? "" : ",") + std::string(*flag ? "true" : "false");
        if (const auto* list = std::get_if<std::vector<std::string>>(&arg))
          for (const auto& item : *list) line += (line.empty() ? "" : ",") + item;
      }
      lines.push_back(line);
    }
    return lines;
  }
};

// ---- Pacing ----

// A rewarded-coins location on ironSource's rewarded unit, which the game's configuration lacks.
void AddMovieTheater(Json& config) {
  config["ads"].push_back({{"keyword", "movie_theater"},
                           {"location_id", 8},
                           {"ad",
                            {{{"ad_network_id", 7},
                              {"key", "is_rewarded"},
                              {"key_no_comp", "is_rewarded_nc"},
                              {"type", "video"},
                              {"priority", 1},
                              {"fill_rate", 100},
                              {"enabled", true}}}}});
}

TEST_F(AdsEndToEndTest, TheFirstAdDelayHoldsSceneChangesButNotTheMovieTheater) {
  Start(GameConfig([](Json& config) {
    config["settings"]["first_ad_delay"] = 20;
    AddMovieTheater(config);
  }));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false));
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER, true));
  EXPECT_EQ(AdServices::total_shown, 0);

  Seconds(19.5);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, true));
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), true);
  EXPECT_EQ(AdServices::interstitials_shown, 1);
  EXPECT_EQ(ShownServices(), std::vector<int>{7}) << "ironSource first on the interstitial priority list";
}

TEST_F(AdsEndToEndTest, ARewardedAdPushesTheNextSceneChangeAdBackByTheNextAdDelay) {
  Start(GameConfig([](Json& config) {
    config["settings"]["first_ad_delay"] = 0;
    config["settings"]["next_ad_delay"] = 30;
    AddMovieTheater(config);
  }));
  ASSERT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, true));
  EXPECT_EQ(Show(AdLocation::KEYWORD_DRESS_UP_ITEM), true) << "rewarded";
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false));
  Seconds(1);
  EXPECT_EQ(Show(AdLocation::KEYWORD_MOVIE_THEATER), true) << "not held by the delay";
  EXPECT_EQ(AdServices::rewarded_videos_shown, 2);

  Seconds(28);
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false)) << "30 s from the second ad";
  Seconds(2.5);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, true));
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), true);
  EXPECT_EQ(AdServices::interstitials_shown, 1);
}

// ---- Capping ----

// Every load finds no ad: each unit is offered to its network until it has failed its network's
// max_attempts for its type (with the waits 3, 6, 12 ... s between), then left alone.
TEST_F(AdsEndToEndTest, AUnitThatFailsItsMaxAttemptsIsLeftAlone) {
  engine->gameSettings().SetOverride(platform::AdStandInDefaults::kFillSetting, false);
  Start(GameConfig([](Json& config) {
    Network(config, 7)["settings"]["max_interstitial_attempts"] = 3;
    Network(config, 7)["settings"]["max_rewarded_video_attempts"] = 2;
    Network(config, 3)["settings"]["max_interstitial_attempts"] = 4;
    Network(config, 3)["settings"]["max_rewarded_video_attempts"] = 1;
  }));
  Seconds(150);
  struct Case {
    std::string calls;
    std::size_t count;
    std::size_t expected;
  };
  const Case cases[] = {
      {"ironSource interstitial (one unit)", IronSource()->CallCount("loadInterstitial"), 3},
      {"ironSource rewarded (one unit)", IronSource()->CallCount("loadRewardedVideo"), 2},
      {"SuperAwesome interstitial (one placement)", SuperAwesome()->CallCount("SAInterstitialAd.load"), 4},
      {"SuperAwesome video (two placements)", SuperAwesome()->CallCount("SAVideoAd.load"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(c.count, c.expected);
  }
  for (const auto& unit : AdServices::unique_ads)
    if (unit->ad_network_id == 7 && unit->type == "interstitial") {
      EXPECT_EQ(unit->attempt, 3);
    }
  Seconds(300);
  EXPECT_EQ(IronSource()->CallCount("loadInterstitial"), 3u) << "left alone for the rest of the run";
}

// ---- The waterfall ----

// "between_scenes" has ironSource (priority 1), SuperAwesome (2) and the house ads (3) with equal
// fill rates, and the interstitial priority list 7, 17, 3.
TEST_F(AdsEndToEndTest, ANoFillOrARefusalPassesTheRequestToTheNextNetwork) {
  IronSource()->Script("loadInterstitial",
                       {platform::ScriptedEventsSdk::Event{"interstitialLoadFailed", {509, std::string("No fill")}}});
  Start(GameConfig([](Json& config) {
    config["settings"]["first_ad_delay"] = 0;
    config["settings"]["next_ad_delay"] = 0;
    FillRates(config, "between_scenes", 0);
  }));
  // ironSource has no ad: its id on the list is passed over and the house ads (17) come first.
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), true);
  EXPECT_EQ(ShownServices(), std::vector<int>{17});
  EXPECT_EQ(AdServices::ad_priorities.at("interstitial"), (std::vector<int>{7, 3}));

  // SuperAwesome comes first now but its SDK has lost the ad: the house ads show instead.
  Seconds(1);
  SuperAwesome()->SetAvailable(platform::SuperAwesomeSdk::kInterstitial, 30512, false);
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), true);
  EXPECT_EQ(ShownServices(), (std::vector<int>{17, 17}));
  EXPECT_GE(SuperAwesome()->CallCount("SAInterstitialAd.hasAdAvailable"), 1u);
  EXPECT_EQ(SuperAwesome()->CallCount("SAInterstitialAd.play"), 0u);
  EXPECT_EQ(AdServices::ad_priorities.at("interstitial"), std::vector<int>{7});

  // ironSource fills again on a later attempt and takes the last id of the list.
  IronSource()->Script("loadInterstitial", {platform::ScriptedEventsSdk::Event{"interstitialReady"}});
  Seconds(10);
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), true);
  EXPECT_EQ(ShownServices(), (std::vector<int>{17, 17, 7}));
  EXPECT_TRUE(AdServices::ad_priorities.at("interstitial").empty());
  EXPECT_EQ(AdServices::interstitials_shown, 3);
}

TEST_F(AdsEndToEndTest, WithNoRealAdThePlaceholderIsTriedLastAndDeclines) {
  engine->gameSettings().SetOverride(platform::AdStandInDefaults::kFillSetting, false);
  Start(GameConfig([](Json& config) { config["settings"]["first_ad_delay"] = 0; }));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false)) << "the placeholder is ready";
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, true));
  EXPECT_EQ(Show(AdLocation::KEYWORD_BETWEEN_SCENES), std::nullopt);
  EXPECT_EQ(CountLogged("NoFillWrapper::ShowAd Tracking event No Fill for 'between_scenes' location"), 1);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(IronSource()->CallCount("showInterstitial"), 0u);
  EXPECT_EQ(SuperAwesome()->CallCount("SAInterstitialAd.play"), 0u);
  EXPECT_EQ(Find<platform::HouseAdSdk>()->CallCount("showInterstitial"), 0u);
}

// ---- Kids-safe rules ----

// The network list of a location's units, in order.
std::vector<int> Networks(const std::string& keyword) {
  std::vector<int> ids;
  for (const auto& location : AdServices::ad_locations)
    if (location->keyword && location->keyword->keyword == keyword) ids.push_back(location->ad->ad_network_id);
  return ids;
}

TEST_F(AdsEndToEndTest, AChildGetsTheKidsKeysAndOverTheAgeLimitTheKidsNetworksAreDropped) {
  struct Case {
    bool over;
    std::vector<std::string> ironSourceKey, childDirected, contentRating, kidozInit;
    std::vector<int> dressupNetworks;
    std::size_t superAwesomeLoads;
  };
  const Case cases[] = {
      {false,
       {"is-app-7c1e90"},
       {"is_child_directed,true"},
       {"AdMob_MaxContentRating,MAX_AD_CONTENT_RATING_G"},
       {"kidoz-pub-12345,kidoz-token-placeholder"},
       {7, 3, 28},
       3},
      {true, {"is-app-7c1e90_nc"}, {"is_child_directed,false"}, {}, {}, {7, 28}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over ? "over the limit" : "a child");
    if (c.over) {
      RestartRun();
      engine->gameSettings().SetOverride(Wrapper::kServiceUrlSetting, server.Url("/"));
      AdServices::initBlockers.clear();
      engine::Object::Create("Kestrova")->AddComponent<Kestrova::OvikAdsPackage::OvikAds>();
    }
    Kestrova::SavedData::SetInt("age_over_kids_protection_limit", c.over ? 1 : 0);
    Start(GameConfig());
    EXPECT_EQ(TextArgs(*IronSource(), "init"), c.ironSourceKey);
    const auto rows = TextArgs(*IronSource(), "setMetaData");
    const auto has = [&](const std::string& prefix) {
      std::vector<std::string> found;
      for (const auto& row : rows)
        if (row.rfind(prefix, 0) == 0) found.push_back(row);
      return found;
    };
    EXPECT_EQ(has("is_child_directed,"), c.childDirected);
    EXPECT_EQ(has("AdMob_MaxContentRating,"), c.contentRating);
    EXPECT_EQ(TextArgs(*IronSource(), "setConsent"), std::vector<std::string>{"false"})
        << "no consent was given, so none for the player over the limit either";
    EXPECT_EQ(TextArgs(*Kidoz(), "init"), c.kidozInit);
    EXPECT_EQ(Networks("dressup_item"), c.dressupNetworks);
    // One interstitial and two video placements, by their kids ids.
    std::vector<std::string> loads = TextArgs(*SuperAwesome(), "SAInterstitialAd.load");
    for (const auto& load : TextArgs(*SuperAwesome(), "SAVideoAd.load")) loads.push_back(load);
    EXPECT_EQ(loads.size(), c.superAwesomeLoads);
    if (!c.over) {
      EXPECT_EQ(loads, (std::vector<std::string>{"30512", "30513", "30514"}));
    }
  }
}

// ---- One rewarded ad on every analytics service ----

TEST_F(AdsEndToEndTest, ARewardedAdReachesFirebaseTheAttributionSdkAndTheEventService) {
  std::string rules;
  for (const char* name : {"first_open", "app_open", "ad_impression"})
    rules +=
        std::string(rules.empty() ? "" : ",") + R"({"ev": ")" + name + R"(", "en": true, "mts": -1, "mp": -1, "p": 1})";
  configBody = Config(rules);
  StartClient();
  engine::Object::Create("Firebase")->AddComponent<Kestrova::FirebaseWrapper>();
  Start(GameConfig());
  ASSERT_TRUE(Kestrova::FirebaseWrapper::firebase_initialized);

  EXPECT_EQ(Show(AdLocation::KEYWORD_DRESS_UP_ITEM), true);
  EXPECT_EQ(ShownServices(), std::vector<int>{7});

  const auto finished = Analytics()->EventsNamed("ad_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].parameters.at("ad_network"), "IronSource");
  EXPECT_EQ(finished[0].parameters.at("ad_type"), "video");
  EXPECT_EQ(finished[0].parameters.at("revenue"), "0.0125");
  const auto impressions = Analytics()->EventsNamed("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].parameters.at("ad_platform"), "IronSource");
  EXPECT_EQ(impressions[0].parameters.at("value"), "0.0125");

  const auto singular = Find<platform::SingularSdk>();
  const auto singularFinished = TextArgs(*singular, "eventWithArgs");
  ASSERT_EQ(singularFinished.size(), 1u);
  EXPECT_EQ(singularFinished[0].rfind("ad_finished,ad_network,IronSource,ad_type,video,finished_count,", 0), 0u)
      << singularFinished[0];
  const auto revenue = TextArgs(*singular, "adRevenue");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_NE(revenue[0].find("ad_platform,IronSource,currency,USD,revenue,0.0125"), std::string::npos) << revenue[0];

  ASSERT_TRUE(StepUntilPostWith("ad_impression"));
  std::vector<Json> records;
  for (const Post& post : Posts())
    for (const auto& record : Records(post.body))
      if (record.at("ev") == "ad_impression") records.push_back(record);
  ASSERT_EQ(records.size(), 1u);
  const Json& ep = records[0].at("ep");
  EXPECT_EQ(ep.at("n"), "IronSource");
  EXPECT_EQ(ep.at("f"), "video");
  EXPECT_EQ(ep.at("l"), "dressup_item");
  EXPECT_EQ(ep.at("i"), "1");
  EXPECT_EQ(ep.at("r"), "0.0125");
}

}  // namespace
