/*
 * Checks what the Firebase listener sends for an ad impression, first by calling it directly and
 * then by tracking a show through AnalyticsHelper with the listeners that the load-time
 * registrations install. SetUp starts both the Firebase wrapper and the Singular SDK, since the
 * last test compares the events of one with the calls of the other. All tests share one prepared
 * impression with revenue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/analytics_helper.h"
#include "ads/firebase_ad_tracking_listener.h"
#include "ads/singular_wrapper.h"
#include "analytics_services_fixture.h"
#include "support/recording_analytics_listener.h"
#include "support/scripted_ad_service.h"

namespace {

using Kestrova::FirebaseWrapper;
using Kestrova::Ads::AnalyticsHelper;
using Kestrova::Ads::FirebaseAdTrackingListener;
using Kestrova::Ads::ImpressionData;
using Kestrova::Ads::Trackers;

// The analytics services started: the wrapper with collection on, the attribution SDK with its
// credentials.
class FirebaseAdTrackingListenerTest : public AnalyticsServicesTest {
 protected:
  void SetUp() override {
    AnalyticsServicesTest::SetUp();
    AddFirebaseWrapper();
    // The country defaults to "DE", which is not in the list "xx", so collection is on. The list
    // must not be empty, because an empty one switches sending off.
    Apply(R"(, "ga_disabled_countries": "xx", "singular_api_key": "k", "singular_api_secret": "s")");
    // Runs four frames of 0.25 each, in which both services start.
    Seconds(1);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
    ASSERT_TRUE(Kestrova::SingularWrapper::is_initialized());
    impression.ad_platform = "plat";
    impression.ad_source = "src";
    // Lower case on purpose: it shows which SDK receives a normalised code and which receives the
    // text as given.
    impression.currency = "eur";
    impression.value = 1.5;
  }
  ImpressionData impression;
};

TEST_F(FirebaseAdTrackingListenerTest, CurrenciesTheReportsAccept) {
  struct Case {
    std::string given;
    std::string reported;
  };
  // Known codes are matched in any letter case and reported in upper case. An unknown code, an
  // empty text and a word that is no code fall back to "USD".
  for (const Case& c : {Case{"eur", "EUR"}, Case{"JPY", "JPY"}, Case{"Usd", "USD"}, Case{"XYZ", "USD"}, Case{"", "USD"},
                        Case{"euro", "USD"}}) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(FirebaseAdTrackingListener::GetFirebaseCurrency(c.given), c.reported);
  }
}

TEST_F(FirebaseAdTrackingListenerTest, AnImpressionWithRevenueAddsAdImpression) {
  FirebaseAdTrackingListener listener;
  EXPECT_EQ(listener.GetTracker(), Trackers::firebase);
  listener.TrackAdImpressionEvent("net", "video", "2", "start", nullptr);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"ad_finished"}) << "no revenue data, no ad_impression";
  // This call sends a further "ad_finished" as well, so the check below looks at "ad_impression"
  // by name.
  listener.TrackAdImpressionEvent("net", "video", "3", "start", &impression);
  const auto events = Analytics()->EventsNamed("ad_impression");
  ASSERT_EQ(events.size(), 1u);
  // The unit name and format were never set, yet their keys are still sent with empty text. "eur"
  // has become "EUR".
  EXPECT_EQ(events[0].parameters, (std::map<std::string, std::string>{{"ad_platform", "plat"},
                                                                      {"ad_source", "src"},
                                                                      {"ad_unit_name", ""},
                                                                      {"ad_format", ""},
                                                                      {"currency", "EUR"},
                                                                      {"value", "1.5"}}));
}

// One shown ad of a scripted connector, tracked for the analytics services only (mask 3), reaches
// the analytics SDK and the attribution SDK and not the event service's tracker.
TEST_F(FirebaseAdTrackingListenerTest, AShowFromAConnectorReachesBothSdksButNotTheEventService) {
  std::vector<std::string> pulse_journal;
  AnalyticsHelper::onTrackAdImpressionEvents.push_back(
      std::make_shared<test_support::RecordingAnalyticsListener>("pulse", Trackers::ovikpulse, &pulse_journal));
  auto connector = test_support::ScriptedAds::Enable();
  // Nine is one short of a milestone, so the single increment below makes this the tenth ad.
  Kestrova::SavedData::SetInt(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY, 9);
  // Start-up may already have produced events and calls; both records are cleared so the lists
  // below hold this show alone.
  Analytics()->ClearEvents();
  Singular()->ClearCalls();
  const auto& location = *Kestrova::Ads::AdServices::ad_locations.front();
  // The counter has to rise before the tracking call, which reads it: 9 + 1 = 10 gives
  // "ad_finished_10", while the other order would report 9.
  AnalyticsHelper::IncreaseAdImpressionCounter();
  AnalyticsHelper::TrackAdImpressions(connector->title, "show", &location, "video", &impression,
                                      Trackers::firebase | Trackers::singular);
  // The impression events come first and the day events after them. "ad_finished_24h_10" appears
  // only on day 0.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_finished", "ad_finished_10", "ad_impression",
                                                    "ad_impression_day", "ad_finished_24h_10"}));
  // The attribution SDK gets the currency as given, "eur", and its list has no counterpart to
  // "ad_impression_day".
  EXPECT_EQ(
      SingularCalls(),
      (std::vector<std::string>{
          "eventWithArgs(ad_finished,ad_network,Scripted,ad_type,video,finished_count,10)", "event(ad_finished_10)",
          "adRevenue(ad_platform,plat,currency,eur,revenue,1.5,network_name,src)", "event(ad_finished_24h_10)"}));
  EXPECT_TRUE(pulse_journal.empty());
}

}  // namespace
