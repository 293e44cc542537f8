/*
 * Checks how the Motra analytics wrapper starts and what it does with events tracked before,
 * during and after that start. Using the instance begins an asynchronous start against a double of
 * the vendor's services, and early events wait until it succeeds. Tests advance frames or seconds,
 * then read the sent events and the console lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/motra_analytics_wrapper.h"
#include "analytics_services_fixture.h"
#include "devtools/console/content_sdk_debugging.h"
#include "platform/motra_services.h"

namespace {

using Kestrova::MotraAnalyticsWrapper;
using Kestrova::Utils::Debug::Console::ContentSDKDebugging;

// The vendor's services answer 0.5 s after each call.
class MotraAnalyticsWrapperTest : public AnalyticsServicesTest {
 protected:
  void SetUp() override {
    AnalyticsServicesTest::SetUp();
    // Needs the engine made by the base SetUp, and has to precede the first use of the wrapper so
    // that the start runs with the delay.
    Services()->ScriptDelay(0.5);
    ContentSDKDebugging::logQueue.Clear();
  }
  std::shared_ptr<platform::MotraServices> Services() {
    return engine->nativeBridge().FindClassAs<platform::MotraServices>(platform::MotraServices::kClassName);
  }
  // The console's lines of the service, oldest first.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    // The snapshot is newest first, so inserting each line at the front turns the order round.
    for (const auto& line : ContentSDKDebugging::logQueue.Snapshot()) lines.insert(lines.begin(), line.message);
    return lines;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const auto& call : Services()->CallsTo("customEvent"))
      sent.push_back(engine::NativeArg<std::string>(call.args, 0) + " " + engine::NativeArg<std::string>(call.args, 1));
    return sent;
  }
};

TEST_F(MotraAnalyticsWrapperTest, AnEarlyEventGoesOutRightAfterTheStart) {
  MotraAnalyticsWrapper::instance().TrackCustomEvent("level_done", nlohmann::json{{"level", 3}});
  MotraAnalyticsWrapper::instance().TrackCustomEvent("no_map");
  MotraAnalyticsWrapper::instance().TrackCustomEvent("");
  int frames = 0;
  // The condition asks whether the optional holds a value, not whether that value is true. The
  // limit of 40 frames stops the loop if the start never finishes.
  while (!MotraAnalyticsWrapper::initialized_source() && frames++ < 40) {
    EXPECT_TRUE(Sent().empty());
    Step();
  }
  ASSERT_EQ(MotraAnalyticsWrapper::initialized_source(), std::optional<bool>(true));
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"(level_done {"level":3})", "no_map {}"}))
      << "in the frame that finished the start; an empty name sends nothing";
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 3u);
  // Counted from the end: the start line, then one line for each of the two waiting events. The
  // size check above keeps the index from wrapping below zero.
  EXPECT_EQ(lines[lines.size() - 3], "[MotraAnalytics] SDK Initialized");
  EXPECT_EQ(lines[lines.size() - 2].rfind("[MotraAnalytics] Tracking event: level_done, with parameters: \n {", 0), 0u);
  MotraAnalyticsWrapper::instance().TrackCustomEvent("later", nlohmann::json{{"a", "b"}});
  EXPECT_EQ(Sent().back(), R"(later {"a":"b"})") << "sent at once after the start";
}

TEST_F(MotraAnalyticsWrapperTest, PiplIsRefusedAndOtherConsentsOnlyLogged) {
  Services()->ScriptRequiredConsents({"GDPR", "PIPL"});
  // Getting the instance is enough to begin the start; no event is needed.
  MotraAnalyticsWrapper::instance();
  Seconds(2);
  const auto calls = Services()->CallsTo("provideOptInConsent");
  // GDPR was required as well, yet only one consent call is made, and it passes false for PIPL.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(engine::NativeArg<std::string>(calls[0].args, 0), "PIPL");
  EXPECT_FALSE(engine::NativeArg<bool>(calls[0].args, 1));
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[MotraAnalytics] Required Consents:\nGDPR\nPIPL\n"), lines.end());
}

TEST_F(MotraAnalyticsWrapperTest, AConsentCheckErrorIsLoggedAndTheStartCompletes) {
  Services()->ScriptConsentCheckError("consents unavailable");
  MotraAnalyticsWrapper::instance().TrackCustomEvent("e");
  Seconds(2);
  // An error in the consent check does not block the start, so the waiting event is still sent.
  EXPECT_EQ(MotraAnalyticsWrapper::initialized_source(), std::optional<bool>(true));
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[MotraAnalytics] consents unavailable"), lines.end());
  EXPECT_EQ(Sent(), std::vector<std::string>{"e {}"});
}

TEST_F(MotraAnalyticsWrapperTest, AFailedStartLeavesTheEventsWaiting) {
  Services()->ScriptStartFailure("no network");
  MotraAnalyticsWrapper::instance().TrackCustomEvent("e");
  Seconds(2);
  // After a failed start the optional stays empty instead of holding false, and the waiting event
  // is not sent.
  EXPECT_FALSE(MotraAnalyticsWrapper::initialized_source());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(CountLogged("MotraAnalyticsWrapper.Init: no network"), 1);
}

}  // namespace
