/*
 * Puts a parsed configuration straight into the client's static state and asks its gate about
 * single events, with no client object and no posts involved. `Apply` sets up a scenario, `Gate`
 * builds an event and turns the gate's answer and callback into one code, and `Seconds` moves the
 * engine clock between events. Quotas and bans accumulate from one `Gate` call to the next, so the
 * order of calls within a test matters and a new `Apply` starts afresh.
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

// The gate on a configuration put in force directly, with the user's sampling value at 0.5 and the
// relative clock at 0 when the configuration is applied.
class OvikPulseGateTest : public OvikPulseTest {
 protected:
  // `extra` is appended after the members that `Config` writes and may repeat one of them, such as
  // "maxSessionLength"; the cases rely on the later one counting. `custom` is a complete JSON
  // array, whereas `rules` is a bare list.
  void Apply(const std::string& rules, const std::string& extra = "", const std::string& custom = "[]") {
    Wrapper::config = OvikPulseConfig::Parse(Config(rules, R"(, "customEvents": )" + custom + extra));
    // Hands the configuration's burst limit on to its rules, so it has to run after parsing and
    // before the first event.
    Wrapper::config->UpdateEventThrottling();
    Wrapper::userEventsPercentage = 0.5;
    Wrapper::realtimeOffset = engine->time().realtimeSinceStartup;
    // Set by hand because no client runs here. Without it the gate refuses silently, with neither
    // a code nor a log line.
    Wrapper::initialized = true;
  }
  // The gate's verdict on one event: Success when admitted, else the code its callback got.
  SendResult Gate(const std::string& name, EventType type = EventType::defaultEvent,
                  std::optional<EventParameters> parameters = std::nullopt) {
    // Stays empty unless the callback runs. The callback holds a reference to this local, so the
    // code has to be reported before `CanSendEvent` returns.
    std::optional<SendResult> reported;
    OvikPulseEvent event(
        name, std::move(parameters), type, [&](SendResult r) { reported = r; }, Wrapper::RealtimeSinceStartup());
    const bool admitted = Wrapper::CanSendEvent(event);
    EXPECT_EQ(admitted, !reported.has_value()) << "a refusal, and only a refusal, is reported";
    // Admission by itself calls nothing back, so an empty result stands for Success.
    return reported.value_or(SendResult::Success);
  }
  void Seconds(double seconds) {
    // The small tolerance keeps a rounding error from adding a frame. `Seconds(4)` is 16 frames of
    // 0.25.
    for (double t = 0; t < seconds - 1e-9; t += 0.25) engine->Step(0.25f);
  }
};

TEST_F(OvikPulseGateTest, EachCheckRefusesWithItsCodeInOrder) {
  struct Case {
    const char* name;
    std::string rule;  // the rule of "e"
    std::string extra;
    EventType type;
    int parameters;  // -1: no parameter map
    SendResult expected;
    std::string line;  // "" when admitted
  };
  // The rule that passes each check. Most cases alter one thing about it or about the
  // configuration, so a refusal points to a single cause.
  const std::string on = R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})";
  // The boundaries matter most here. `p` has to exceed the user's 0.5, so an equal value is
  // refused. `mts` and `mp` are unlimited at -1 but real limits at 0. Exactly `mp` parameters
  // still pass, and an event without a parameter map passes even at 0. Names are case-sensitive,
  // so a rule for "E" does not serve "e".
  const std::vector<Case> cases = {
      {"admitted", on, "", EventType::defaultEvent, 3, SendResult::Success, ""},
      {"session too long", on, R"(, "maxSessionLength": 0)", EventType::defaultEvent, -1,
       SendResult::FailedSessionTooLong, "OvikPulseWrapper::CanSendEvent(OvikPulseEvent) - e, Session is too long!"},
      {"default events off", on, R"(, "defaultEventsEnabled": false)", EventType::defaultEvent, -1,
       SendResult::FailedEventTypeDisabled, "e, Default events disabled!"},
      {"custom events off", on, R"(, "customEventsEnabled": false)", EventType::customEvent, -1,
       SendResult::FailedEventTypeDisabled, "e, Custom events disabled!"},
      {"custom events on while default events are off", on, R"(, "defaultEventsEnabled": false)",
       EventType::customEvent, -1, SendResult::Success, ""},
      {"no rule", R"({"ev": "E", "en": true, "mts": -1, "mp": -1, "p": 1})", "", EventType::defaultEvent, -1,
       SendResult::FailedEventConfigDoesNotExist, "e, Cannot send event!\nEvent config is null"},
      {"rule off", R"({"ev": "e", "en": false, "mts": -1, "mp": -1, "p": 1})", "", EventType::defaultEvent, -1,
       SendResult::FailedEventDisabled,
       "OvikPulseWrapper::CanSendEvent(OvikPulseEvent) - e, Cannot send event!\nFailedEventDisabled"},
      {"p 0", R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 0})", "", EventType::defaultEvent, -1,
       SendResult::FailedEventPercentage, "e, Cannot send event!\nFailedEventPercentage"},
      {"p equal to the user's value", R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 0.5})", "",
       EventType::defaultEvent, -1, SendResult::FailedEventPercentage, "FailedEventPercentage"},
      {"mts 0", R"({"ev": "e", "en": true, "mts": 0, "mp": -1, "p": 1})", "", EventType::defaultEvent, -1,
       SendResult::FailedEventTrackLimitsReached, "e, Cannot send event!\nFailedEventTrackLimitsReached"},
      {"mp 0 without parameters", R"({"ev": "e", "en": true, "mts": -1, "mp": 0, "p": 1})", "", EventType::defaultEvent,
       -1, SendResult::Success, ""},
      {"mp 0 with one parameter", R"({"ev": "e", "en": true, "mts": -1, "mp": 0, "p": 1})", "", EventType::defaultEvent,
       1, SendResult::FailedParameterCountExceeded,
       "e, Cannot send event! Optional parameters count is higher than allowed!"},
      {"mp 2 with two parameters", R"({"ev": "e", "en": true, "mts": -1, "mp": 2, "p": 1})", "",
       EventType::defaultEvent, 2, SendResult::Success, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, as the checks below expect one matching line, or none at all, from
    // this case alone.
    Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.Clear();
    Apply(c.rule, c.extra);
    // The "session too long" case needs this: 0.25 seconds exceed its maximum of 0.
    engine->Step(0.25f);  // the clock past 0
    std::optional<EventParameters> parameters;
    // A count of 0 would create an empty map, which is not the same as the missing map that -1
    // stands for.
    if (c.parameters >= 0) {
      parameters.emplace();
      for (int i = 0; i < c.parameters; ++i) parameters->push_back({"k" + std::to_string(i), "v"});
    }
    EXPECT_EQ(Gate("e", c.type, parameters), c.expected);
    if (c.line.empty())
      EXPECT_TRUE(PulseLog().empty()) << Joined(PulseLog());
    else
      EXPECT_EQ(CountPulse(c.line), 1) << Joined(PulseLog());
  }
}

TEST_F(OvikPulseGateTest, ASampledShareAboveOneReachesEveryUserEvenAnOverriddenOne) {
  Apply(R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1.5})");
  // Comes after `Apply`, which would set the user's value back to 0.5.
  Wrapper::SetUserEventsPercentage(7);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  Apply(R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})");
  // Written directly to get exactly 1. A share of 1 does not exceed it, so this user is left out,
  // which is why reaching everyone takes a share above 1.
  Wrapper::userEventsPercentage = 1;
  EXPECT_EQ(Gate("e"), SendResult::FailedEventPercentage);
}

TEST_F(OvikPulseGateTest, TheQuotaCountsAdmittedEventsOnly) {
  Apply(R"({"ev": "e", "en": true, "mts": 2, "mp": 0, "p": 1})");
  // Refused for its parameter, so the quota of 2 stays whole. The next two events take it to 1 and
  // 0, and the one after is refused without pushing it below 0.
  EXPECT_EQ(Gate("e", EventType::defaultEvent, EventParameters{{"a", "1"}}), SendResult::FailedParameterCountExceeded);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  EXPECT_EQ(Gate("e"), SendResult::FailedEventTrackLimitsReached);
  EXPECT_EQ(Wrapper::GetConfigForEvent("e")->leftEvents, 0);
}

TEST_F(OvikPulseGateTest, TheDefaultRuleWinsOverACustomRuleOfTheSameName) {
  Apply(
      R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})", "",
      R"([{"ev": "e", "en": false, "mts": -1, "mp": -1, "p": 1}, {"ev": "c", "en": true, "mts": -1, "mp": -1, "p": 1}])");
  // Asked as a custom event, yet the enabled default rule decides, so the lookup goes by name and
  // not by the event's type. The custom rule would have given FailedEventDisabled.
  EXPECT_EQ(Gate("e", EventType::customEvent), SendResult::Success);
  EXPECT_EQ(Gate("c", EventType::customEvent), SendResult::Success) << "a custom rule of its own applies";
  EXPECT_EQ(Wrapper::GetConfigForEvent("c")->en, true);
}

TEST_F(OvikPulseGateTest, TheBurstLimitBansANameForTheSessionOnceTheWindowHoldsTheThreshold) {
  const std::string throttled =
      R"(, "eventThrottlingEnabled": true, "eventThrottlingWindow": 10, "eventThrottlingThreshold": 3)";
  const std::string rules = R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})";

  // Events at 0, 4 and 8 seconds all lie within the window of 10, so the third fills it. The ban
  // is set only once that event has been admitted, and so first hits the next one.
  Apply(rules, throttled);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  Seconds(4);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  Seconds(4);
  EXPECT_EQ(Gate("e"), SendResult::Success) << "the event reaching the threshold is itself sent";
  EXPECT_EQ(CountPulse("EventConfig::UpdateThrottling(OvikPulseEvent) - e is banned for this session!"), 1);
  // By now the window has long emptied, so this refusal can only come from the ban, which does not
  // expire. The clock stands at 68 seconds, far below the session maximum of 3600.
  Seconds(60);
  EXPECT_EQ(Gate("e"), SendResult::FailedThrottleLimitsReached);

  // Events at 0, 11 and 12 s: the first has left the window when the third is counted.
  Apply(rules, throttled);
  // The fresh `Apply` replaced the banned rule, so "e" is admitted again and the clock counts from
  // 0.
  EXPECT_EQ(Gate("e"), SendResult::Success);
  Seconds(11);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  Seconds(1);
  EXPECT_EQ(Gate("e"), SendResult::Success);
  EXPECT_EQ(Gate("e"), SendResult::Success) << "the window holds 11 and 12, the ban falls on this fourth";
  EXPECT_EQ(Gate("e"), SendResult::FailedThrottleLimitsReached);

  // Without the configuration's switch the rules get no burst limit.
  Apply(rules, R"(, "eventThrottlingWindow": 10, "eventThrottlingThreshold": 1)");
  // With a threshold of 1 the first event would already bring the ban, so the second admission
  // shows that no limit was handed to the rule.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Gate("e"), SendResult::Success);
}

TEST_F(OvikPulseGateTest, NothingIsAdmittedOrReportedBeforeInitialization) {
  Apply(R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})");
  // Has to follow `Apply`, which switches the flag on.
  Wrapper::initialized = false;
  bool called = false;
  // Built by hand because `Gate` treats a refusal without a callback as a failure, and that is
  // precisely the behaviour expected here.
  OvikPulseEvent event(
      "e", std::nullopt, EventType::defaultEvent, [&](SendResult) { called = true; }, 0);
  EXPECT_FALSE(Wrapper::CanSendEvent(event));
  EXPECT_FALSE(called);
  EXPECT_TRUE(PulseLog().empty());
}

TEST_F(OvikPulseGateTest, RuleParametersAreReadByName) {
  // The values are strings and are converted when read. A number has to use up the whole text, so
  // "5x" gives the caller's fallback instead of 5. "T" reads as true, while "yes" and a missing
  // name read as false.
  Apply(R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1, "pr": [
      {"k": "minClicks", "v": "5"}, {"k": "minClicks", "v": "9"}, {"k": "bad", "v": "5x"},
      {"k": "len", "v": "2.5"}, {"k": "on", "v": "T"}, {"k": "off", "v": "yes"}]})");
  const auto* rule = Wrapper::GetConfigForEvent("e");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->GetString("minClicks", "-"), "5") << "the first entry of the name";
  EXPECT_EQ(rule->GetString("none", "-"), "-");
  EXPECT_EQ(rule->GetInt("minClicks", 3), 5);
  EXPECT_EQ(rule->GetInt("bad", 3), 3);
  EXPECT_EQ(rule->GetInt("none", 3), 3);
  EXPECT_FLOAT_EQ(rule->GetFloat("len", 1), 2.5f);
  EXPECT_FLOAT_EQ(rule->GetFloat("bad", 1), 1);
  EXPECT_TRUE(rule->GetBool("on"));
  EXPECT_FALSE(rule->GetBool("off"));
  EXPECT_FALSE(rule->GetBool("none"));
  Apply(R"({"ev": "e", "en": true, "mts": -1, "mp": -1, "p": 1})");
  // Looked up again rather than read through `rule`, which came from the configuration that
  // `Apply` has just replaced.
  EXPECT_EQ(Wrapper::GetConfigForEvent("e")->GetInt("minClicks", 3), 3) << "a rule without parameters";
}

}  // namespace
