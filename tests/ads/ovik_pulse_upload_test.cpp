/*
 * Checks how events become JSON records, how records are wrapped into a post body, and when those
 * bodies are sent. The first tests call ToJson, GeneratePostParam and PopulateEvent directly with
 * a configuration set by hand; the others run the client against the loopback service and read the
 * posts it received. Events tracked before initialization wait in Wrapper::cachedEvents and leave
 * together in one flush, while later ones are sent after it. Both ways end in the same record
 * format.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ovik_pulse_fixture.h"

namespace {

using Kestrova::OvikPulsePackage::EventParameters;
using Kestrova::OvikPulsePackage::EventType;
using Kestrova::OvikPulsePackage::OvikPulseConfig;
using Kestrova::OvikPulsePackage::OvikPulseEvent;
using Kestrova::OvikPulsePackage::SendResult;

class OvikPulseUploadTest : public OvikPulseTest {
 protected:
  static OvikPulseEvent Full() {
    // This event fills the optional fields and adds the awkward cases: a text with a newline,
    // quotes and a backslash, a parameter without a value, and user parameters that are present
    // but empty.
    OvikPulseEvent event("crash",
                         EventParameters{{"e", "line 1\n\"quoted\" \\ end"}, {"x", std::nullopt}, {"s", "Map"}},
                         EventType::defaultEvent, {}, 0);
    event.timeStamp = "1700000002500";
    event.userID = -42;
    event.sessionNumber = "3";
    event.appID = "698";
    event.appVersionCode = 1002003;
    event.country = "DE";
    event.platform = 3;
    event.majorVersion = 2;
    event.minorVersion = 0;
    event.installSourceName = "spring";
    event.installSourceMedium = "cpc";
    event.installSourceSource = "google";
    event.abTestId = 7;
    event.abTestVariantId = 3;
    event.userParameters = EventParameters{};
    return event;
  }
};

TEST_F(OvikPulseUploadTest, RecordsAreWrittenInWireOrderWithAbsentValuesLeftOut) {
  // Numbers are written as strings. The parameter x has no value and disappears, while the empty
  // user parameters still give "up":{}; only an absent set leaves its key out.
  EXPECT_EQ(Full().ToJson(),
            R"({"t":"1700000002500","uid":"-42","sn":"3","aid":"698","av":"1002003","ev":"crash","c":"DE","p":"3",)"
            R"("opmaj":"2","opmin":"0","istn":"spring","istm":"cpc","ists":"google","abid":"7","abv":"3",)"
            R"("ep":{"e":"line 1\n\"quoted\" \\ end","s":"Map"},"up":{}})");

  OvikPulseEvent bare("app_open", std::nullopt, EventType::defaultEvent, {}, 0);
  // Unset optional fields vanish, but uid, av, p, opmaj and opmin are written even when nobody set
  // them, as "0".
  EXPECT_EQ(bare.ToJson(), R"({"uid":"0","av":"0","ev":"app_open","p":"0","opmaj":"0","opmin":"0"})");

  // The valueless parameter comes first here, so a comma placed by position instead of by what was
  // already written would break the JSON.
  OvikPulseEvent page("page_view", EventParameters{{"l", std::nullopt}, {"t", "4"}}, EventType::defaultEvent, {}, 0);
  EXPECT_NE(page.ToJson().find(R"("ep":{"t":"4"})"), std::string::npos) << "no leading comma";
}

TEST_F(OvikPulseUploadTest, BodiesCarryTheSchemaOnlyWhenTheConfigurationHasOne) {
  OvikPulseEvent a("a", std::nullopt, EventType::defaultEvent, {}, 0);
  OvikPulseEvent b("b", std::nullopt, EventType::defaultEvent, {}, 0);
  const std::string ra = a.ToJson();
  const std::string rb = b.ToJson();
  Wrapper::config = OvikPulseConfig::Parse(Config());
  // Each record's text is embedded as it stands under "value". The expected strings are compared
  // exactly, including the blank after some colons.
  EXPECT_EQ(Wrapper::GeneratePostParam({&a, &b}), R"({"records": [{"value":)" + ra + R"(},{"value":)" + rb + "}]}");
  Wrapper::config = OvikPulseConfig::Parse(Config("", R"(, "value_schema": "s-\"1\"")"));
  EXPECT_EQ(Wrapper::GeneratePostParam({&a}), R"({"value_schema": "s-\"1\"","records": [{"value":)" + ra + "}]}");

  OvikPulseEvent crash = Full();
  // Parsing the whole body shows that the escaped text survives the wrapping: it comes back with
  // its original newline, quotes and backslash, neither broken nor escaped twice.
  const auto parsed = nlohmann::json::parse(Wrapper::GeneratePostParam({&crash}));
  EXPECT_EQ(parsed.at("records").at(0).at("value").at("ep").at("e"), "line 1\n\"quoted\" \\ end");
}

TEST_F(OvikPulseUploadTest, AgainstTheLoopbackServiceTheClientFetchesInitializesAndPostsJson) {
  // The referrer is stored, so the tools bridge answers at once; the A/B test is assigned already.
  engine->gameSettings().SetOverride("native_tools_class", "com.kestrova.test.NoNativeTools");
  Kestrova::Ads::InstallRefererData("utm_source=google&utm_medium=cpc&utm_campaign=spring");
  Kestrova::ABTesting::SetState(Kestrova::ABTesting::STATE_ENABLED);
  Kestrova::ABTesting::test_id = 0;
  // The tools component is created before the client, so the stored referrer can reach it without
  // the test calling Answer.
  engine::Object::Create("OvikTools")->AddComponent<Kestrova::Tools::OvikTools>();
  AddClient();
  ASSERT_TRUE(StepUntil([] { return Wrapper::IsInitialized(); }));
  ASSERT_TRUE(StepUntilPostWith("app_open"));
  ASSERT_TRUE(StepUntilPostWith("ovikpulse_config"));

  const Post flushed = PostWith("app_open");
  EXPECT_EQ(flushed.contentType, "application/json");
  EXPECT_EQ(Names(flushed.body), (std::vector<std::string>{"first_open", "app_open"})) << flushed.body;
  // The configuration's own event came once the sequence had finished, so it went out alone, with
  // the clock's zero point in milliseconds.
  const Post alone = PostWith("ovikpulse_config");
  ASSERT_EQ(Records(alone.body).size(), 1u);
  const auto config = Records(alone.body).at(0);
  EXPECT_EQ(config.at("ep").at("u"), server.Url("/api/v1/config?app_id=698&platform=android"));
  // The cast cuts off the fraction of a millisecond, and the sum is done in float; the expected
  // text has to be computed in the same way to match digit for digit.
  EXPECT_EQ(config.at("ep").at("t"), std::to_string(static_cast<int>(Wrapper::realtimeOffset * 1000.0f)));
  EXPECT_GT(Wrapper::realtimeOffset, 0.0f);
  const auto first = Records(flushed.body).at(0);
  EXPECT_EQ(first.at("uid"), std::to_string(Wrapper::userID));
  EXPECT_EQ(first.at("sn"), "1");
  EXPECT_EQ(first.at("aid"), "698");
  EXPECT_EQ(first.at("av"), "1002003");
  EXPECT_EQ(first.at("c"), "DE");
  EXPECT_EQ(first.at("p"), "3");
  EXPECT_EQ(first.at("opmaj"), "2");
  EXPECT_EQ(first.at("ists"), "google");
  EXPECT_EQ(first.at("istn"), "spring");
  EXPECT_FALSE(first.contains("abid"));
  EXPECT_FALSE(first.contains("ep"));
  // Two stored responses match the two posts above, the flush and the configuration's event.
  EXPECT_TRUE(StepUntil([] { return CountPulse("OvikPulseWrapper::RequestAsync(String) Response:\nstored") == 2; }));
}

TEST_F(OvikPulseUploadTest, TheTimestampIsTheConfigurationsTimePlusTheRelativeTime) {
  StartClient();
  for (int i = 0; i < 10; ++i) Step();  // 2.5 s
  // No frame passes between this reading and TryTrackEvent, so both see the same clock. A base of
  // 2.75, for example, would give 1700000000000 + 2750 = 1700000002750.
  const float base = Wrapper::RealtimeSinceStartup();
  std::optional<SendResult> result;
  Wrapper::TryTrackEvent("level", std::nullopt, EventType::defaultEvent, [&](SendResult r) { result = r; });
  // Once the client is initialized, the callback runs inside TryTrackEvent, so Success means that
  // the event was accepted, not that it was delivered.
  EXPECT_EQ(result, SendResult::Success) << "told before anything is sent";
  // The flush and the configuration's own event take the first two posts, so the tracked event is
  // in the third at the latest.
  ASSERT_TRUE(StepUntil([&] { return Posts().size() >= 3; }));
  EXPECT_EQ(Records(PostWith("level").body).at(0).at("t"),
            std::to_string(1700000000000LL + static_cast<long long>(base * 1000.0f)));
  // The clock restarted when the configuration was applied, a few frames before the 2.5 s.
  EXPECT_GE(base, 2.5f);
  EXPECT_LT(base, 5.0f);
}

TEST_F(OvikPulseUploadTest, ARecordTwoAndAHalfSecondsAfterTheConfigurationCarriesPlus2500) {
  Wrapper::config = OvikPulseConfig::Parse(Config());
  // Moving the offset to the present puts the relative clock at zero. Ten frames of 0.25 s then
  // make 2.5 s, which is 2500 ms on top of the configuration's time.
  Wrapper::realtimeOffset = engine->time().realtimeSinceStartup;
  for (int i = 0; i < 10; ++i) engine->Step(0.25f);
  OvikPulseEvent event("level", std::nullopt, EventType::defaultEvent, {}, Wrapper::RealtimeSinceStartup());
  Wrapper::PopulateEvent(event);
  EXPECT_EQ(event.timeStamp, "1700000002500");
}

TEST_F(OvikPulseUploadTest, TheFlushPostsTheCachedEventsOnceOldestFirstWithoutTellingTheirCallbacks) {
  // With first_run false no first_open joins the batch, which leaves the five events tracked here
  // plus app_open: six in all.
  Kestrova::SavedData::first_run = false;
  int called = 0;
  for (const char* name : {"level", "tap", "level", "tap", "level"})
    Wrapper::TryTrackEvent(name, EventParameters{{"n", name}}, EventType::customEvent, [&](SendResult) { ++called; });
  ASSERT_EQ(Wrapper::cachedEvents.size(), 5u);
  StartClient();
  ASSERT_TRUE(StepUntilPostWith("level"));
  const std::string body = PostWith("level").body;
  EXPECT_EQ(Names(body), (std::vector<std::string>{"level", "tap", "level", "tap", "level", "app_open"})) << body;
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(Wrapper::cachedEvents.empty());
  EXPECT_EQ(CountPulse("OvikPulseWrapper::TrySendCachedEvents() - sending 6 events"), 1);
}

TEST_F(OvikPulseUploadTest, TheFlushGatesNewestFirstSoAQuotaOfOneSendsTheNewerEvent) {
  Kestrova::SavedData::first_run = false;
  configBody = Config(R"({"ev": "level", "en": true, "mts": 1, "mp": -1, "p": 1})");
  std::vector<std::pair<std::string, SendResult>> results;
  for (const char* which : {"older", "newer"})
    Wrapper::TryTrackEvent("level", EventParameters{{"w", which}}, EventType::defaultEvent,
                           [&results, which](SendResult r) {
                             results.push_back({which, r});
                           });
  StartClient();
  ASSERT_TRUE(StepUntilPosts(1));
  const auto records = Records(Posts()[0].body);
  ASSERT_EQ(records.size(), 1u) << Posts()[0].body << " (app_open has no rule here)";
  EXPECT_EQ(records[0].at("ep").at("w"), "newer");
  // The newer event is checked first and uses up the quota of one, so the older is refused. Only
  // the refusal is reported; an event that the flush sends does not call back.
  EXPECT_EQ(results,
            (std::vector<std::pair<std::string, SendResult>>{{"older", SendResult::FailedEventTrackLimitsReached}}));
}

}  // namespace
