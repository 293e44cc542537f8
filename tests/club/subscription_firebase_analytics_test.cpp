/*
 * Follows a club event from the request to the analytics SDK and to the listeners. Quotas arrive
 * as text inside the configuration document, are parsed into a SubscriptionEventsConfig and then
 * decide in CanSendEvent whether a request goes through. The first test asks that class directly;
 * the others go through SubscriptionFirebaseAnalytics and count what the SDK received. Delivery
 * needs both quotas that allow the event and a started SDK, and the tests bring these about in
 * either order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/firebase_wrapper.h"
#include "club/config/subscription_events_config.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club_config_fixture.h"

namespace {

using Kestrova::FirebaseWrapper;
using Kestrova::SubscriptionButtonPlacement;
using Kestrova::Subscription::Config::SubscriptionEventsConfig;
using Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics;

constexpr const char* kOpened = "opened_subscription_panel";

// The club's configuration with the quotas a test gives, over an analytics SDK that is ready once
// the remote configuration is loaded.
class SubscriptionFirebaseAnalyticsTest : public ClubConfigTest {
 protected:
  // Wraps the list in an object and puts a backslash before each double quote, so that the result
  // fits into a JSON string of the document. Other characters are not escaped, so a list passed
  // here must hold no backslash or line break.
  static std::string Quotas(const std::string& tracked) {
    std::string escaped;
    for (char c : R"({"trackedEvents": )" + tracked + "}") {
      if (c == '"') escaped += '\\';
      escaped += c;
    }
    return escaped;
  }
  void ApplyQuotas(const std::string& tracked) {
    SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", "", Quotas(tracked)));
  }
  void StartAnalytics() {
    engine::Object::Create("Firebase")->AddComponent<FirebaseWrapper>();
    LoadAppConfig(R"(, "ga_disabled_countries": "us")");  // collection on in "DE"
    Seconds(1.5);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
  }
  // Counts a quarter of a second for each Step, so Seconds(1.5) makes 6 steps and Seconds(1) makes
  // 4.
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) Step();
  }
  std::size_t Sent() { return Analytics()->EventsNamed(kOpened).size(); }
};

TEST_F(SubscriptionFirebaseAnalyticsTest, TheQuotasDecideWhichRequestsAreSent) {
  struct Case {
    const char* label;
    std::string tracked;
    std::vector<std::pair<std::string, std::string>> requests;  // event, sub-event
    std::vector<bool> sent;
  };
  const std::pair<std::string, std::string> opened{kOpened, ""};
  // In the row with two parents, the first request for b passes by the parent whose b is disabled
  // and uses up the second parent, so the next b fails. The first request for a uses up the first
  // parent, whose limit is 1, and a second one fails although a itself allows 5. The bare e then
  // finds both parents spent. In the last row only a is spent, so e alone still goes out.
  const std::vector<Case> cases = {
      {"two sends",
       R"([{"ev": "opened_subscription_panel", "en": true, "mev": 2, "sev": []}])",
       {opened, opened, opened},
       {true, true, false}},
      {"used up", R"([{"ev": "opened_subscription_panel", "en": true, "mev": 0}])", {opened}, {false}},
      {"disabled", R"([{"ev": "opened_subscription_panel", "en": false, "mev": 5}])", {opened}, {false}},
      {"not listed", R"([{"ev": "something_else", "en": true, "mev": 5}])", {opened}, {false}},
      {"case matters", R"([{"ev": "Opened_Subscription_Panel", "en": true, "mev": 5}])", {opened}, {false}},
      {"two parents of one name",
       R"([{"ev": "e", "en": true, "mev": 1, "sev": [{"ev": "a", "en": true, "mev": 5}, {"ev": "b", "en": false, "mev": 5}]},
           {"ev": "e", "en": true, "mev": 1, "sev": [{"ev": "b", "en": true, "mev": 1}]}])",
       {{"e", "b"}, {"e", "b"}, {"e", "a"}, {"e", "a"}, {"e", ""}},
       {true, false, true, false, false}},
      {"a sub-event quota",
       R"([{"ev": "e", "en": true, "mev": 9, "sev": [{"ev": "a", "en": true, "mev": 1}]}])",
       {{"e", "a"}, {"e", "a"}, {"e", ""}},
       {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SubscriptionEventsConfig quotas = SubscriptionEventsConfig::FromText(R"({"trackedEvents": )" + c.tracked + "}");
    std::vector<bool> sent;
    // Asking is also spending: an answer of true takes one from the quota, so the requests must
    // run in the listed order on one object.
    for (const auto& [event, sub] : c.requests) sent.push_back(quotas.CanSendEvent(event, sub));
    EXPECT_EQ(sent, c.sent);
  }
  // Valid JSON is not enough, the top level has to be an object. Callers of FromText must be ready
  // for the exception.
  EXPECT_THROW(SubscriptionEventsConfig::FromText("[]"), std::runtime_error);
  EXPECT_THROW(SubscriptionEventsConfig::FromText("{broken"), std::runtime_error);
}

TEST_F(SubscriptionFirebaseAnalyticsTest, OpeningTheClubSendsWithinTheQuotaAndEachApplyStartsItAgain) {
  StartAnalytics();
  ApplyQuotas(R"([{"ev": "opened_subscription_panel", "en": true, "mev": 2, "sev": []}])");
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::intro, "map_button");
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::special_content, "");
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::intro, "");
  // The third request exceeds the limit of 2 and is dropped, which leaves exactly the two events
  // read below.
  ASSERT_EQ(Sent(), 2u);
  const auto events = Analytics()->EventsNamed(kOpened);
  EXPECT_EQ(events[0].parameters.at("placement"), "intro");
  EXPECT_EQ(events[0].parameters.at("sub_placement"), "map_button");
  EXPECT_EQ(events[1].parameters.at("placement"), "special_content");
  // An empty sub-placement leaves the parameter out instead of sending an empty string.
  EXPECT_EQ(events[1].parameters.count("sub_placement"), 0u);
  EXPECT_EQ(events[1].parameters.count("event_type"), 0u);

  // The text is the same as before, but applying it builds fresh counters, so a third event gets
  // through.
  ApplyQuotas(R"([{"ev": "opened_subscription_panel", "en": true, "mev": 2, "sev": []}])");
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::none, "");
  EXPECT_EQ(Sent(), 3u);
  EXPECT_EQ(Analytics()->EventsNamed(kOpened)[2].parameters.at("placement"), "none");
  // A placement of none is logged as an error and still sent.
  EXPECT_EQ(CountLogged("SubscriptionButtonPlacement should not be None!"), 1);
}

TEST_F(SubscriptionFirebaseAnalyticsTest, ARequestBeforeTheSdkIsReadyIsSentOnceItIs) {
  ApplyQuotas(R"([{"ev": "opened_subscription_panel", "en": true, "mev": 2}])");
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::intro, "");
  Seconds(1);
  // The quota allows the request, but there is no SDK to take it; it has to be kept until
  // StartAnalytics.
  EXPECT_EQ(Sent(), 0u);
  StartAnalytics();
  Seconds(0.5);
  EXPECT_EQ(Sent(), 1u);
}

TEST_F(SubscriptionFirebaseAnalyticsTest, ABrokenQuotasTextAtTheFirstApplySendsNothing) {
  StartAnalytics();
  // Unlike a broken text after a good one, this leaves no earlier quotas to fall back on, and
  // without quotas nothing is sent.
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", "", "not json"));
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement::intro, "");
  Seconds(1);
  EXPECT_EQ(Sent(), 0u);
}

TEST_F(SubscriptionFirebaseAnalyticsTest, NotificationOnlyEventsReachListenersAndNotTheSdk) {
  StartAnalytics();
  // The event is listed, enabled and has 5 sends left, so its absence from the SDK below cannot be
  // blamed on the quota.
  ApplyQuotas(R"([{"ev": "parental_gate_success", "en": true, "mev": 5}])");
  std::vector<std::string> heard;
  SubscriptionFirebaseAnalytics::TrackedEvent.Add([&heard](const std::string& name) { heard.push_back(name); });
  SubscriptionFirebaseAnalytics::ParentalGateSuccess();
  SubscriptionFirebaseAnalytics::SignInFailed();
  SubscriptionFirebaseAnalytics::DeleteAccountPopUpAccountDeleted();
  Seconds(0.5);
  // The last two names are in no quota and are still heard, in the order of the calls: listeners
  // are told regardless of the quotas.
  EXPECT_EQ(heard, (std::vector<std::string>{"parental_gate_success", "sign_in_failed",
                                             "delete_account_popup_account_deleted"}));
  EXPECT_TRUE(Analytics()->EventsNamed("parental_gate_success").empty());
}

}  // namespace
