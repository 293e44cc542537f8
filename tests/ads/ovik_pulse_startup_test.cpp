/*
 * Drives the client from its first frame to the initialized state, and through the ways that path
 * can stall or fail. Initialization needs an accepted configuration, a finished A/B test
 * assignment and a referrer answer, or five seconds without one; until then events wait in a
 * cache. The tests step frames by hand and feed these inputs in different orders. The client keeps
 * its state in static members of Wrapper and in SavedData, so settings and listeners go in before
 * the client is added, and a test that starts it repeatedly calls RestartRun first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ovik_pulse_fixture.h"

namespace {

using Kestrova::ABTesting;
using Kestrova::SavedData;
using Kestrova::Ads::InstallRefererData;
using Kestrova::OvikPulsePackage::OvikPulseConfig;

class OvikPulseStartupTest : public OvikPulseTest {};

TEST_F(OvikPulseStartupTest, FetchesItsConfigurationOnceAndInitializesWhenTheReferrerHasAnswered) {
  AddClient();
  AddClient("Second client");  // removes itself at once
  Step();
  EXPECT_TRUE(StepUntil([] { return Wrapper::Config() != nullptr; }));
  // The configuration is already there, so these extra frames show that it does not initialize the
  // client on its own.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(Wrapper::IsInitialized()) << "the referrer has not answered";
  Answer();
  Step();
  EXPECT_TRUE(Wrapper::IsInitialized());

  // One request and one component prove that the second AddClient neither fetched again nor left a
  // duplicate behind.
  EXPECT_EQ(ConfigTargets(), std::vector<std::string>{"/api/v1/config?app_id=698&platform=android"});
  EXPECT_EQ(engine->FindComponentsOfType<Wrapper>().size(), 1u);
  const std::string link = server.Url("/api/v1/config?app_id=698&platform=android");
  EXPECT_EQ(CountPulse("OvikPulseWrapper::LoadConfig(string) - Config Link\n" + link), 1);
  EXPECT_EQ(CountPulse("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Package initialized"), 1);
  EXPECT_EQ(Wrapper::appVersion, 1002003);
  EXPECT_EQ(Wrapper::majorVersion, 2);
  EXPECT_EQ(Wrapper::minorVersion, 0);
  EXPECT_DOUBLE_EQ(Wrapper::UserPercentage(), 0.5);
  EXPECT_FALSE(Wrapper::installSource.has_value()) << "an answer without a source leaves it none";
  // Colour-tagged lines: information grey, errors red.
  const auto raw = Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.Snapshot();
  ASSERT_FALSE(raw.empty());
  // Searching with rfind from position 0 can only match at the very start, so this is a prefix
  // test that includes the colour tag.
  EXPECT_EQ(raw.back().message.rfind("<color=#808080FF>OvikPulseWrapper::LoadConfig(string) - Config Link\n", 0), 0u)
      << raw.back().message;
}

TEST_F(OvikPulseStartupTest, EachBadReplyIsLoggedAndLeavesTheClientUninitializedWithItsEventsCached) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string line;  // the client's log line
    bool closedPort = false;
  };
  // The last two bodies are valid JSON that each lack one requirement: the first has an endpoint
  // but no defaultEvents, the second has defaultEvents but an empty endpoint. Either gap gets the
  // whole configuration refused.
  const std::vector<Case> cases = {
      {"an error status", 500, "server down",
       "OvikPulseWrapper::LoadConfig(string) - Could not download config\nserver down"},
      {"no server", 200, "", "OvikPulseWrapper::LoadConfig(string) - Could not download config\n", true},
      {"no JSON", 200, "<html>", "OvikPulseWrapper::LoadConfig(string) - the configuration is no JSON"},
      {"no default rules", 200, R"({"trackingEndpoint": "http://127.0.0.1:1/"})",
       "OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Config is null"},
      {"an empty endpoint", 200, R"({"trackingEndpoint": "", "defaultEvents": []})",
       "OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Config is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.Clear();
    // The address is overridden before AddClient so that the client of this case starts with it.
    // The closed-port case points at a loopback port where nothing listens, which makes the
    // connection itself fail; its status and body are never served.
    engine->gameSettings().SetOverride(
        Wrapper::kServiceUrlSetting,
        c.closedPort ? "http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/"
                     : server.Url("/"));
    configStatus = c.status;
    configBody = c.body;
    AddClient();
    Step();
    Answer();
    EXPECT_TRUE(StepUntil([&] { return CountPulse(c.line) == 1; })) << Joined(PulseLog());
    // Thirty more frames after the log line give a late initialization or a stray post the chance
    // to show up.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(Wrapper::IsInitialized());
    EXPECT_GE(Wrapper::cachedEvents.size(), 1u) << "app_open waits in the cache";
  }
  EXPECT_TRUE(Posts().empty());
}

TEST_F(OvikPulseStartupTest, ASecondConfigurationIsRefusedAndChangesNothing) {
  StartClient();
  auto second = OvikPulseConfig::Parse(Config(R"({"ev": "other", "en": true, "mts": -1, "mp": -1, "p": 1})"));
  // There is no Step between starting the routine and counting the line, so the refusal must come
  // in the routine's first run, before it waits for anything.
  engine->FindComponentOfType<Wrapper>()->StartRoutine(Wrapper::OnConfigLoaded(second));
  EXPECT_EQ(CountPulse("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Config is not null, package is already "
                       "initialized!"),
            1);
  // The rule lookup shows which configuration is in force: app_open still has its rule from the
  // first one, and "other" from the second was not merged in.
  EXPECT_NE(Wrapper::GetConfigForEvent("app_open"), nullptr);
  EXPECT_EQ(Wrapper::GetConfigForEvent("other"), nullptr);
}

TEST_F(OvikPulseStartupTest, ThePseudoIdIsKeptWhenItParsesAndReplacedWhenItDoesNot) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::optional<std::int64_t> kept;
  };
  // An empty kept value means that a new id is expected. 9223372036854775808 is one above the
  // largest signed 64-bit integer, so it has to count as unparsable instead of wrapping or being
  // clamped.
  const std::vector<Case> cases = {
      {"a stored id", "8070450532247928832", 8070450532247928832},
      {"a negative id", "-42", -42},
      {"nothing stored", std::nullopt, std::nullopt},
      {"a text that is no number", "abc", std::nullopt},
      {"a number beyond 64 bits", "9223372036854775808", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedData::DeleteKey(Wrapper::PSEUDO_ID_LONG_SAVE_KEY);
    if (c.stored) SavedData::SetString(Wrapper::PSEUDO_ID_LONG_SAVE_KEY, *c.stored);
    const std::int64_t id = Wrapper::UserID();
    const std::string now = SavedData::GetString(Wrapper::PSEUDO_ID_LONG_SAVE_KEY, "");
    EXPECT_EQ(now, std::to_string(id)) << "the id in use is the stored one";
    if (c.kept)
      EXPECT_EQ(id, *c.kept);
    else
      EXPECT_NE(std::optional<std::string>(now), c.stored);
    EXPECT_EQ(Wrapper::UserID(), id) << "and stays";
  }
}

TEST_F(OvikPulseStartupTest, TheSamplingValueIsDrawnOnceAndTheConsoleOverrideIsClampedAndStored) {
  SavedData::DeleteKey(Wrapper::PERCENTAGE_KEY);
  const double drawn = Wrapper::GetUserEventsPercentage();
  EXPECT_GE(drawn, 0.0);
  EXPECT_LT(drawn, 1.0);
  // The second call must return the stored draw; a fresh one would move the user in or out of the
  // sampled share between calls.
  EXPECT_DOUBLE_EQ(Wrapper::GetUserEventsPercentage(), drawn);

  struct Case {
    double given;
    double used;
    const char* text;
  };
  for (const Case& c : {Case{2, 1, "1"}, Case{-0.5, 0, "0"}, Case{0.25, 0.25, "0.25"}}) {
    SCOPED_TRACE(c.given);
    Wrapper::SetUserEventsPercentage(c.given);
    EXPECT_DOUBLE_EQ(Wrapper::UserPercentage(), c.used);
    // The fallback of -1 lies outside the range 0 to 1, so a missing key cannot pass for a stored
    // value.
    EXPECT_DOUBLE_EQ(SavedData::GetDouble(Wrapper::PERCENTAGE_KEY, -1), c.used);
    EXPECT_EQ(Wrapper::UserPercentageString(), c.text);
  }
}

TEST_F(OvikPulseStartupTest, VersionCodes) {
  struct Case {
    const char* version;
    int code;
  };
  // With three parts the code is the parts joined as text, the second and third padded to at least
  // three digits: 1.2.3 gives 1 002 003, and 1.2345.6 gives 1 2345 006, where a sum of thousands
  // would give 3345006. A first part of 2000000 is the code by itself, whatever follows it. Other
  // part counts and parts that are no number give 0.
  const std::vector<Case> cases = {
      {"1.2.3", 1002003},
      {"2000000.1", 2000000},
      {"2000000.1.2.3", 2000000},
      {"1.2", 0},
      {"1.2345.6", 12345006},
      {"10.20.30", 10020030},
      {"1.x.3", 0},
      {"", 0},
      {"1.2.3.4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapper::GetVersionCode(c.version), c.code) << c.version;
}

TEST_F(OvikPulseStartupTest, WaitsForTheAbTestAndCopiesAnAssignedOne) {
  ABTesting::SetState(ABTesting::STATE_INITIALIZING);
  ABTesting::test_id = 7;
  ABTesting::variant_id = 3;
  AddClient();
  Step();
  Answer();
  ASSERT_TRUE(StepUntil([] { return Wrapper::Config() != nullptr; }));
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(Wrapper::IsInitialized());
  ABTesting::SetState(ABTesting::STATE_ENABLED);
  Step();
  EXPECT_TRUE(Wrapper::IsInitialized());
  EXPECT_EQ(Wrapper::abTestId, 7);
  EXPECT_EQ(Wrapper::abTestVariantId, 3);
  // The configuration arrived while the test was still being assigned: its event counted from 0.
  ASSERT_TRUE(StepUntilPosts(1));
  // Without this flag the test would pass when the record is missing, because the checks inside
  // the loop would not run.
  bool found = false;
  for (const auto& record : Records(Posts()[0].body)) {
    if (record.at("ev") != "ovikpulse_config") continue;
    found = true;
    EXPECT_EQ(record.at("ep").at("t"), "0");
    EXPECT_EQ(record.at("abid"), "7");
    EXPECT_EQ(record.at("abv"), "3");
  }
  EXPECT_TRUE(found);
}

TEST_F(OvikPulseStartupTest, AnEnabledAbTestingWithoutATestLeavesTheIdsOut) {
  ABTesting::SetState(ABTesting::STATE_ENABLED);
  // A test id of 0 means that no test is assigned, so the variant 5 must be dropped along with it.
  ABTesting::test_id = 0;
  ABTesting::variant_id = 5;
  StartClient();
  EXPECT_FALSE(Wrapper::abTestId.has_value());
  EXPECT_FALSE(Wrapper::abTestVariantId.has_value());
}

TEST_F(OvikPulseStartupTest, WithoutAReferrerAnswerItInitializesAfterFiveSecondsAndTakesALaterAnswer) {
  AddClient();
  ASSERT_TRUE(StepUntil([] { return Wrapper::Config() != nullptr; }));
  const double applied = engine->time().realtimeExact;
  ASSERT_TRUE(StepUntil([] { return Wrapper::IsInitialized(); }));
  // The tolerance of 0.3 s leaves room for one frame of 0.25 s, since both moments are only
  // noticed at the end of a step.
  EXPECT_NEAR(engine->time().realtimeExact - applied, 5.0, 0.3);
  EXPECT_EQ(CountPulse("No install referrer after 5 s"), 1);
  EXPECT_FALSE(Wrapper::installSource.has_value());
  ASSERT_TRUE(StepUntilPosts(1));
  EXPECT_FALSE(Records(Posts()[0].body)[0].contains("ists"));

  InstallRefererData referrer;
  referrer.name = "spring";
  referrer.medium = "cpc";
  referrer.source = "google";
  Answer(referrer);
  // The answer came after initialization, so only events tracked from here on can carry the
  // install source; the first post has already gone out without it.
  Wrapper::TryTrackEvent("level", std::nullopt, Kestrova::OvikPulsePackage::EventType::defaultEvent);
  ASSERT_TRUE(StepUntilPostWith("level"));
  const auto record = Records(PostWith("level").body).at(0);
  EXPECT_EQ(record.at("istn"), "spring");
  EXPECT_EQ(record.at("istm"), "cpc");
  EXPECT_EQ(record.at("ists"), "google");
}

TEST_F(OvikPulseStartupTest, TheCacheKeepsTheNewestFiveHundredEventsWhileNoConfigurationComes) {
  configStatus = 404;
  AddClient();
  ASSERT_TRUE(StepUntil([] { return CountPulse("Could not download config") == 1; }));
  // Start-up has put its own events into the cache. They are removed so that the numbers below
  // count only the events of this loop.
  Wrapper::cachedEvents.clear();
  for (int i = 0; i < 503; ++i)
    Wrapper::TryTrackEvent("level", Kestrova::OvikPulsePackage::EventParameters{{"n", std::to_string(i)}},
                           Kestrova::OvikPulsePackage::EventType::defaultEvent);
  // Events 0 to 502 make 503 for 500 places, so 0, 1 and 2 are dropped with one log line each,
  // leaving 3 at the front and 502 at the back.
  ASSERT_EQ(Wrapper::cachedEvents.size(), Wrapper::kCachedEventsLimit);
  EXPECT_EQ(Wrapper::cachedEvents.front().eventParameters->at(0).second, "3");
  EXPECT_EQ(Wrapper::cachedEvents.back().eventParameters->at(0).second, "502");
  EXPECT_EQ(CountPulse("the cache holds 500 events, dropped the oldest"), 3);
}

TEST_F(OvikPulseStartupTest, AThrowingInitializedListenerIsLoggedAndTheFlushStillHappens) {
  int calls = 0;
  // The throwing listener is added first, so the count of 1 proves that the exception stops
  // neither the later listener nor the flush of cached events.
  Wrapper::onInitialized.Add([] { throw std::runtime_error("listener broke"); });
  Wrapper::onInitialized.Add([&] { ++calls; });
  StartClient();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountPulse("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - OnLoad Exception\nlistener broke"), 1);
  EXPECT_TRUE(StepUntilPosts(1));
}

}  // namespace
