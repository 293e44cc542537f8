/*
 * Runs the event client end to end: an engine hook or a direct tracking call raises an event, the
 * client posts it, and the test reads the JSON back from the loopback server. The configuration
 * has to be in `configBody` before the client is created, since creation requests it and its rules
 * decide which names may be sent. Posts are collected on the server's side under `mutex` and may
 * arrive out of order, so the tests sort records or search them by content. Presence is awaited
 * with `StepUntilRecords`; absence and exact counts are checked after `Settle`.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_location_keyword.h"
#include "ads/ad_services.h"
#include "ads/analytics_helper.h"
#include "ads/eventservice/base_package_connector.h"
#include "ads/eventservice/fps_tracker_listener.h"
#include "ads/ovik_pulse.h"
#include "core/saved_data.h"
#include "devtools/performance/fps_tracker_controller.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "ovik_pulse_fixture.h"

namespace {

using Kestrova::FPSTrackerController;
using Kestrova::OvikPulse;
using Kestrova::SavedData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdLocationKeyword;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::AnalyticsHelper;
using Kestrova::Ads::ImpressionData;
using Kestrova::Ads::Trackers;
using Json = nlohmann::ordered_json;

// The client's events through the real connector (the fixture's recorder is replaced) and the
// hooks the load-time registration installed; records are read off the loopback service.
class OvikPulseEventsTest : public OvikPulseTest {
 protected:
  void SetUp() override {
    OvikPulseTest::SetUp();
    // Must follow the base set-up, otherwise the recorder that the fixture puts in would be the
    // connector left in place.
    Kestrova::OvikPulsePackage::BasePackageConnector::Init();
  }

  // A new run with the client's service and connector in place again.
  void Restart() {
    // `configBody` is not reset here, so a caller that loops over cases assigns it after this call
    // and before adding the client.
    RestartRun();
    engine->gameSettings().SetOverride(Wrapper::kServiceUrlSetting, server.Url("/"));
    Kestrova::OvikPulsePackage::BasePackageConnector::Init();
    // The server's handler appends to `posts` under the same mutex. Emptying it lets each case
    // count its records from zero.
    std::lock_guard<std::mutex> lock(mutex);
    posts.clear();
  }

  // An open rule of the name with free parameters `pr` (a JSON array, or "").
  static std::string Rule(const std::string& name, const std::string& pr = "") {
    // The -1 values lift the quota and the parameter limit, and a `p` of 1 lies above the sampling
    // value 0.5 that the fixture stores. `pr` is pasted in unquoted, so it has to be valid JSON by
    // itself.
    return R"({"ev": ")" + name + R"(", "en": true, "mts": -1, "mp": -1, "p": 1)" +
           (pr.empty() ? "" : R"(, "pr": )" + pr) + "}";
  }
  // Joins without brackets, because `Config` places the text inside its own "defaultEvents" array.
  // An empty list gives "", which `Config` takes as a request for its built-in rules.
  static std::string Rules(const std::vector<std::string>& rules) {
    std::string all;
    for (const std::string& rule : rules) all += (all.empty() ? "" : ",") + rule;
    return all;
  }

  // Every posted record of the name, in arrival order.
  // Members keep the order they were posted in.
  std::vector<Json> RecordsNamed(const std::string& name) {
    std::vector<Json> found;
    for (const Post& post : Posts()) {
      // Parsed as ordered JSON, unlike the fixture's `Records`, whose plain `json` sorts members
      // by name. `Keys` depends on this order.
      const Json body = Json::parse(post.body);
      for (const auto& element : body.at("records"))
        if (element.at("value").at("ev") == name) found.push_back(element.at("value"));
    }
    return found;
  }
  // At least `count` is enough to stop, so extra records go unnoticed here. Tests that need an
  // exact number call `Settle` and compare the size afterwards.
  bool StepUntilRecords(const std::string& name, std::size_t count) {
    return StepUntil([&] { return RecordsNamed(name).size() >= count; });
  }
  // Steps a few frames and lets the loopback server answer: nothing more of the name has come.
  void Settle() {
    // The condition is never true, so the loop's length alone sets the wait and the result carries
    // no meaning.
    for (int i = 0; i < 20; ++i) StepUntil([] { return false; }, 1);
  }
  // The button is down for one frame and up for the next, so consecutive calls are seen as
  // separate presses. Each call therefore also moves the clock by two frames.
  void Press() {
    engine->input().SetMouseButton(0, true);
    Step();
    engine->input().SetMouseButton(0, false);
    Step();
  }
  static std::vector<std::string> Keys(const Json& record) {
    std::vector<std::string> keys;
    // A record without parameters has no "ep" member at all, and gives an empty list instead of an
    // exception from `at`.
    if (record.contains("ep"))
      for (auto it = record.at("ep").begin(); it != record.at("ep").end(); ++it) keys.push_back(it.key());
    return keys;
  }
};

TEST_F(OvikPulseEventsTest, FirstRunOpensWithFirstOpenBeforeAppOpen) {
  // The premise of the test: "first_open" is expected only because the saved data marks this run
  // as the first.
  ASSERT_TRUE(SavedData::first_run);
  StartClient();
  // The two may go out in one post or in two posts sent side by side, which can arrive in either
  // order (with the config's own event anywhere among them). In one post the body keeps the order
  // they were tracked in; across posts their timestamps do.
  struct Seen {
    // `post` is the index among the arrived posts and `place` the index inside that post's body.
    // The time is posted as a string, hence the conversion where it is filled in.
    std::size_t post, place;
    std::int64_t time;
  };
  std::optional<Seen> firstOpen, appOpen;
  ASSERT_TRUE(StepUntil([&] {
    // Each poll scans all posts from the start, so finds of the previous poll are dropped first.
    firstOpen.reset();
    appOpen.reset();
    const auto posts = Posts();
    for (std::size_t p = 0; p < posts.size(); ++p) {
      const auto records = Records(posts[p].body);
      for (std::size_t i = 0; i < records.size(); ++i) {
        const Seen seen{p, i, std::stoll(records[i].at("t").get<std::string>())};
        if (records[i].at("ev") == "first_open") firstOpen = seen;
        if (records[i].at("ev") == "app_open") appOpen = seen;
      }
    }
    return firstOpen && appOpen;
  }));
  // Two records in one body cannot share a place, so the comparison is strict. Across posts the
  // timestamps may be equal, as both events can be tracked within the same tick.
  if (firstOpen->post == appOpen->post)
    EXPECT_LT(firstOpen->place, appOpen->place);
  else
    EXPECT_LE(firstOpen->time, appOpen->time);
}

TEST_F(OvikPulseEventsTest, SessionStartNeedsTheThirdPressAfterTheMinimumTimeAndItsRule) {
  const std::string base = Rules({Rule("first_open"), Rule("app_open"), Rule("ovikpulse_config")});
  for (const bool withRule : {true, false}) {
    SCOPED_TRACE(withRule ? "with the rule" : "without the rule");
    Restart();
    // A non-empty rule list replaces the fixture's defaults, so leaving "session_start" out of
    // `base` means that it has no rule whatsoever.
    configBody =
        Config(withRule ? base + "," + Rule("session_start", R"([{"k": "minSessionLength", "v": "5"}])") : base);
    StartClient();
    // After these two presses the timer runs to 10, past the minimum of 5 set in the rule. Only
    // the missing third press can then be holding the event back.
    Press();
    Press();
    while (Wrapper::timer < 10.0) Step();
    Settle();
    EXPECT_TRUE(RecordsNamed("session_start").empty()) << "two presses of three";
    Press();
    if (withRule) {
      EXPECT_TRUE(StepUntilRecords("session_start", 1));
      Press();
      Settle();
      EXPECT_EQ(RecordsNamed("session_start").size(), 1u) << "once per process";
    } else {
      Settle();
      EXPECT_TRUE(RecordsNamed("session_start").empty());
    }
  }
}

TEST_F(OvikPulseEventsTest, PauseTracksGameplayTimeUnlessAnAdShows) {
  configBody = Config(Rules({Rule("first_open"), Rule("app_open"), Rule("gameplay_time")}));
  StartClient();
  // The fractions show that times are cut, not rounded: 125.9 is posted as "125" and 42.7 as "42",
  // where rounding would give 126 and 43.
  SavedData::total_play_time = 125.9;
  // The state covers both the pause and the resume of the ad and is put back only afterwards. A
  // record from this pair would make the final count 2.
  AdServices::SetState(AdServices::STATE_SHOWING_AD);
  engine->SetPaused(true);
  engine->SetPaused(false);
  AdServices::SetState(AdServices::STATE_ENABLED);
  engine->SetPaused(false);  // resuming tracks nothing
  Wrapper::timer = 42.7;
  engine->SetPaused(true);
  ASSERT_TRUE(StepUntilRecords("gameplay_time", 1)) << Joined(PulseLog());
  Settle();
  const auto records = RecordsNamed("gameplay_time");
  ASSERT_EQ(records.size(), 1u) << "none during the ad";
  EXPECT_EQ(records[0].at("ep"), Json({{"t", "125"}, {"c", "42"}}));
}

TEST_F(OvikPulseEventsTest, EarlyCrashesWaitForInitializationAndCarryTheSceneActiveThen) {
  struct Case {
    const char* name;
    std::string pr;  // the "crash" rule's free parameters
    std::size_t kept;
  };
  // The logged message has 300 characters, more than any limit here, so `kept` is the length after
  // cutting. A usable size of 20 is obeyed; a missing, negative or non-integer one falls back to
  // 128.
  const std::vector<Case> cases = {
      {"no size", "", 128},
      {"size 20", R"([{"k": "stacktrace_size", "v": "20"}])", 20},
      {"a negative size", R"([{"k": "stacktrace_size", "v": "-5"}])", 128},
      {"a size that is no integer", R"([{"k": "stacktrace_size", "v": "2.5"}])", 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    configBody = Config(Rules({Rule("first_open"), Rule("app_open"), Rule("crash", c.pr)}));
    // `StartClient` is not used because it answers the referrer at once. Without that answer the
    // client stays uninitialized, so the exception below has to wait.
    AddClient();
    Step();
    const std::string text(300, 'x');
    engine->log().Exception(text, "at Frame()");
    engine->log().Error("an error is no crash");
    Step();
    // The scene changes after the exception but before initialization. Finding "Later" in the
    // record proves that the scene name is read when the crash is sent, not when it is logged.
    WriteScene("Later", "[]");
    ASSERT_TRUE(engine->scenes().LoadScene("Later", engine::LoadSceneMode::Additive));
    ASSERT_TRUE(engine->scenes().SetActiveScene(*engine->scenes().GetSceneByName("Later")));
    Answer();
    ASSERT_TRUE(StepUntilRecords("crash", 1));
    Settle();
    const auto crashes = RecordsNamed("crash");
    ASSERT_EQ(crashes.size(), 1u);
    // The cut falls inside the message, so the stack text that follows it does not show up in "e".
    EXPECT_EQ(crashes[0].at("ep").at("e"), std::string(c.kept, 'x'));
    EXPECT_EQ(crashes[0].at("ep").at("s"), "Later");
  }
}

TEST_F(OvikPulseEventsTest, EarlyCrashesAreKeptUpToTheLimitOldestDropped) {
  // No referrer answer is given in this test, so the crashes stay in the pending list where they
  // can be counted.
  AddClient();
  Step();
  // The bound is inclusive, which logs one exception more than the limit. Number 0 is pushed out
  // and number 1 becomes the front.
  for (int i = 0; i <= static_cast<int>(Wrapper::kPendingCrashesLimit); ++i)
    engine->log().Exception("crash " + std::to_string(i));
  Step();
  ASSERT_EQ(Wrapper::pendingCrashes.size(), Wrapper::kPendingCrashesLimit);
  // A pending crash is the message, a newline and the stack trace; no trace was passed here, so
  // the text ends with the newline.
  EXPECT_EQ(Wrapper::pendingCrashes.front(), "crash 1\n");
}

TEST_F(OvikPulseEventsTest, CustomEventsCarryOnlyTheirGivenNonEmptyValues) {
  struct Case {
    const char* name;
    std::string category, action, label;
    std::optional<double> value;
    std::optional<Json> ep;  // none: no "ep" member
  };
  const std::string long81(81, 'w');
  // Numbers are posted as text, with a whole value losing its fraction (3.0 becomes "3"), and the
  // 81-character label is cut to 80. With nothing given, "ep" itself is absent rather than empty.
  const std::vector<Case> cases = {
      {"only a label", "", "", "menu", std::nullopt, Json({{"l", "menu"}})},
      {"nothing", "", "", "", std::nullopt, std::nullopt},
      {"a fraction", "", "", "", 0.5, Json({{"v", "0.5"}})},
      {"a whole value", "shop", "buy", "", 3.0, Json({{"c", "shop"}, {"a", "buy"}, {"v", "3"}})},
      {"an 81-character value", "", "", long81, std::nullopt, Json({{"l", std::string(80, 'w')}})},
  };
  // The "level" rule stands only among the custom events: the default list given here replaces the
  // fixture's, which would have held one too.
  configBody = Config(Rules({Rule("first_open"), Rule("app_open")}), R"(, "customEvents": [)" + Rule("level") + "]");
  StartClient();
  std::vector<int> results;
  for (const Case& c : cases)
    OvikPulse::TrackEvent("level", c.category, c.action, c.label, c.value, [&](int r) { results.push_back(r); });
  // An event without a name is dropped without calling back, so `results` ends with one entry for
  // each case and none for this call.
  OvikPulse::TrackEvent("", "c", "a", "l", std::nullopt, [&](int r) { results.push_back(r); });
  ASSERT_TRUE(StepUntilRecords("level", cases.size()));
  const auto records = RecordsNamed("level");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Posts of single events may arrive in any order: find the case's record by its members.
    bool found = false;
    for (const auto& record : records) {
      const bool match =
          cases[i].ep ? record.contains("ep") && record.at("ep") == *cases[i].ep : !record.contains("ep");
      found = found || match;
    }
    EXPECT_TRUE(found);
  }
  EXPECT_EQ(results, std::vector<int>(cases.size(), 0)) << "every sent one reports success; the nameless none";
}

TEST_F(OvikPulseEventsTest, FpsIsSentAtTheNumericCheckPointsOnePerMinuteReport) {
  configBody =
      Config(Rules({Rule("first_open"), Rule("app_open"), Rule("fps", R"([{"k": "tracked_on", "v": "60;x;90"}])")}));
  StartClient();
  // The registered tracker is held by a base pointer. The cast gives null if nothing or another
  // type is registered, which the next assertion catches.
  auto* listener =
      dynamic_cast<Kestrova::OvikPulsePackage::FPSTrackerListener*>(FPSTrackerController::fps_tracker.get());
  ASSERT_NE(listener, nullptr) << "registered at load time";
  ASSERT_TRUE(listener->tracked_on.has_value()) << "loaded when the client became initialized";
  // The value is split at semicolons and the part that is no number is skipped, so "60;x;90"
  // leaves two check points.
  EXPECT_EQ(*listener->tracked_on, (std::vector<std::int32_t>{60, 90}));
  FPSTrackerController::Init();
  // 740 frames of a quarter second make 185 seconds, enough for minute reports at 60, 120 and 180.
  // The first uses up check point 60 and the second 90, so the third has nothing left to send.
  for (int i = 0; i < 4 * 185; ++i) {
    Step();
    FPSTrackerController::Update();
  }
  ASSERT_TRUE(StepUntilRecords("fps", 2));
  Settle();
  const auto records = RecordsNamed("fps");
  ASSERT_EQ(records.size(), 2u) << "the check points are used up";
  std::vector<std::string> seconds;
  for (const auto& record : records) seconds.push_back(record.at("ep").at("t"));
  // Sorted as strings, not numbers, which is why "120" comes before "60" below.
  std::sort(seconds.begin(), seconds.end());
  EXPECT_EQ(seconds, (std::vector<std::string>{"120", "60"}));
  EXPECT_EQ(Keys(records[0]), (std::vector<std::string>{"t", "sf", "mf"}));
}

TEST_F(OvikPulseEventsTest, AdImpressionsCountTheSessionsFullScreenAds) {
  configBody = Config(Rules({Rule("first_open"), Rule("app_open"), Rule("ad_impression")}));
  StartClient();
  AdServices::total_shown = 3;
  AdLocation item, between;
  item.keyword = std::make_shared<AdLocationKeyword>("dressup_item");
  between.keyword = std::make_shared<AdLocationKeyword>("between_scenes");
  // No impression data is passed, so this record has to lack the source, revenue and currency
  // members "s", "r" and "c".
  AnalyticsHelper::TrackAdImpressions("OvikAds", "show", &item, "rewarded_video", nullptr, Trackers::ovikpulse);
  ImpressionData data;
  data.ad_source = "house";
  data.value = 0.0125;
  data.currency = "EUR";
  // Not for the event service.
  AnalyticsHelper::TrackAdImpressions("OvikAds", "show", &between, "interstitial", &data, Trackers::firebase);
  AnalyticsHelper::TrackAdImpressions("OvikAds", "show", &between, "interstitial", &data, Trackers::ovikpulse);
  ASSERT_TRUE(StepUntilRecords("ad_impression", 2));
  Settle();
  const auto records = RecordsNamed("ad_impression");
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    // Arrival order is not fixed, so the revenue member tells the two records apart: only the call
    // with impression data produces it. Both carry the same count, 3, from `total_shown`.
    if (record.at("ep").contains("r")) {
      EXPECT_EQ(Keys(record), (std::vector<std::string>{"n", "s", "f", "i", "l", "r", "c"}));
      EXPECT_EQ(record.at("ep").at("r"), "0.0125");
      EXPECT_EQ(record.at("ep").at("i"), "3");
    } else {
      EXPECT_EQ(Keys(record), (std::vector<std::string>{"n", "f", "i", "l"}));
      EXPECT_EQ(record.at("ep"), Json({{"n", "OvikAds"}, {"f", "rewarded_video"}, {"i", "3"}, {"l", "dressup_item"}}));
    }
  }
}

TEST_F(OvikPulseEventsTest, UntimedPageViewsMeasureFromThePreviousUntimedOne) {
  configBody = Config(Rules({Rule("first_open"), Rule("app_open"), Rule("page_view")}));
  StartClient();
  const auto advance = [&](float seconds) {
    // Advances in whole quarter-second frames, rounding up: 3.5 takes 14 frames, while 2.1 takes 9
    // and so lasts 2.25 seconds.
    for (float t = 0; t < seconds; t += 0.25f) Step();
  };
  advance(3.5f);
  OvikPulse::TrackPageView("map");
  advance(2.1f);
  // The given time of 40 is posted as it is. Had this call moved the mark, "salon" would measure
  // 2.25 seconds and report 2; from "map" it measures 4.5 and reports 4.
  OvikPulse::TrackPageView("shop", 40);  // leaves the mark where it was
  advance(2.1f);
  OvikPulse::TrackPageView("salon");
  ASSERT_TRUE(StepUntilRecords("page_view", 3));
  std::vector<std::string> seen;
  for (const auto& record : RecordsNamed("page_view"))
    seen.push_back(record.at("ep").at("l").get<std::string>() + " " + record.at("ep").at("t").get<std::string>());
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), 3u);
  // Only the prefix is compared, since the time before "map" includes however many frames the
  // client needed to start.
  EXPECT_EQ(seen[0].rfind("map ", 0), 0u) << "measured from the clock's start";
  EXPECT_EQ(seen[1], "salon 4");
  EXPECT_EQ(seen[2], "shop 40");
}

}  // namespace
