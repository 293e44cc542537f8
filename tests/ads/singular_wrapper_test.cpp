/*
 * Checks which native calls the Singular wrapper and the ad tracking make, by applying a
 * configuration and comparing the recorded calls, in order, with an expected list. Apply takes
 * extra JSON fields, so an empty text means a configuration without credentials. The cases go from
 * tracking that stays stopped, through the start sequence and the first_open event that waits on
 * game time, to the counted ad events and the revenue report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/singular_ad_tracking.h"
#include "ads/singular_wrapper.h"
#include "analytics_services_fixture.h"

namespace {

using Kestrova::SingularWrapper;
using Kestrova::Ads::ImpressionData;
using Kestrova::Ads::SingularAdTracking;
using Calls = std::vector<std::string>;

class SingularWrapperTest : public AnalyticsServicesTest {
 protected:
  // A fragment that continues a JSON object, hence the comma at the front; it is not a document of
  // its own.
  static constexpr const char* kCredentials = R"(, "singular_api_key": "key", "singular_api_secret": "secret")";
};

TEST_F(SingularWrapperTest, WithoutCredentialsTrackingIsStoppedAndNothingElse) {
  Apply("");
  EXPECT_EQ(SingularCalls(), Calls{"stopAllTracking"});
  EXPECT_FALSE(SingularWrapper::is_initialized());
  SingularAdTracking tracking;
  tracking.TrackAdImpressionEvent("net", "video", "10", "start", nullptr);
  tracking.TrackAdDayImpressionEvents(0, "net", "video", "10");
  // Credentials that come after a first configuration without them change nothing: the list still
  // holds the single stop call.
  Apply(kCredentials);
  EXPECT_EQ(SingularCalls(), Calls{"stopAllTracking"}) << "no events, and no second start";
}

TEST_F(SingularWrapperTest, StartsInTheChildrensModeThenSendsAppOpen) {
  engine->nativeBridge().CallStatic(SingularWrapper::kSdkClass, "stopAllTracking");  // stopped by an earlier run
  // The stop call above is recorded as well, so it is cleared to leave only the start sequence.
  // Because tracking was stopped, resumeAllTracking is expected right after the query.
  Singular()->ClearCalls();
  Apply(kCredentials);
  EXPECT_EQ(SingularCalls(), (Calls{"setSessionTimeout(43200)", "isAllTrackingStopped", "resumeAllTracking",
                                    "setCredentials(key,secret)", "limitDataSharing(true)", "trackingUnder13",
                                    "initializeSingularSDK", "event(app_open)"}));
  EXPECT_TRUE(SingularWrapper::is_initialized());
  EXPECT_EQ(CountLogged("Singular initialized"), 1);
}

TEST_F(SingularWrapperTest, WithoutTheSdkNothingStarts) {
  engine->nativeBridge().UnregisterClass(SingularWrapper::kSdkClass);
  Apply(kCredentials);
  EXPECT_FALSE(SingularWrapper::is_initialized());
  EXPECT_EQ(CountLogged("SingularWrapper:Init: Singular SDK instance is null"), 1);
}

TEST_F(SingularWrapperTest, FirstOpenWaitsForFiveSecondsOfGameTimeOnTheFirstRun) {
  ASSERT_TRUE(Kestrova::SavedData::first_run);
  Apply(kCredentials);
  engine::Object::Create("Singular")->AddComponent<SingularWrapper>();
  engine->time().timeScale = 0;
  Seconds(20);
  EXPECT_EQ(Singular()->CallCount("event"), 1u) << "app_open only, while game time stands";
  engine->time().timeScale = 1;
  // The 20 s at time scale 0 add nothing to the wait. From here 4.75 s fall short of five, and
  // 0.75 s more make 5.5.
  Seconds(4.75);
  EXPECT_FALSE(SingularWrapper::first_open_tracked);
  Seconds(0.75);
  EXPECT_TRUE(SingularWrapper::first_open_tracked);
  EXPECT_EQ(SingularCalls().back(), "event(first_open)");
  Seconds(10);
  EXPECT_EQ(Singular()->CallCount("event"), 2u) << "once";
}

TEST_F(SingularWrapperTest, AdEventsOnDayZeroAndTheRevenueReport) {
  Apply(kCredentials);
  Singular()->ClearCalls();
  SingularAdTracking tracking;
  tracking.TrackAdImpressionEvent("net", "video", "20", "start", nullptr);
  tracking.TrackAdDayImpressionEvents(0, "net", "video", "20");
  tracking.TrackAdImpressionEvent("net", "video", "12", "start", nullptr);
  tracking.TrackAdDayImpressionEvents(0, "net", "video", "12");
  // Count 20 gives three events: one with arguments, one named after the count and the 24h one for
  // day 0. Count 12 gives only the one with arguments, so not every count has events of its own.
  EXPECT_EQ(SingularCalls(), (Calls{"eventWithArgs(ad_finished,ad_network,net,ad_type,video,finished_count,20)",
                                    "event(ad_finished_20)", "event(ad_finished_24h_20)",
                                    "eventWithArgs(ad_finished,ad_network,net,ad_type,video,finished_count,12)"}));
}

TEST_F(SingularWrapperTest, TheRevenueReportHasOnlyTheFieldsWithTextEvenBeforeTheStart) {
  ImpressionData impression;
  impression.ad_platform = "plat";
  impression.currency = "USD";
  impression.value = 0.5;
  impression.ad_unit_id = "u1";
  impression.ad_format = "rewarded";
  SingularAdTracking().TrackAdImpressionEvent("net", "video", "1", "start", &impression);
  EXPECT_FALSE(SingularWrapper::is_initialized());
  // With an impression passed in, the revenue report is the only call. The value goes out as
  // revenue and ad_format as ad_type.
  EXPECT_EQ(SingularCalls(),
            Calls{"adRevenue(ad_platform,plat,currency,USD,revenue,0.5,ad_unit_id,u1,ad_type,rewarded)"});
}

}  // namespace
