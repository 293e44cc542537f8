#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/google_analytics.h"
#include "analytics_services_fixture.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::FirebaseWrapper;
using Kestrova::Ads::GoogleAnalytics;
using Names = std::vector<std::string>;

using FirebaseWrapperTest = AnalyticsServicesTest;

TEST_F(FirebaseWrapperTest, HoldsEveryEventUntilTheConfigurationIsLoadedThenSendsThem) {
  AddFirebaseWrapper();
  Seconds(1);
  // This event and the impression after it are held for later; the generic event is not held and
  // is lost for good.
  FirebaseWrapper::TrackEvent("cat", "act", "lab", 2.5);
  FirebaseWrapper::TrackAdImpressionEvent("net", "video", "3", nullptr);
  FirebaseWrapper::TrackGenericEvent("dropped_before_start");
  // Shows that waiting alone never starts the wrapper: frames pass, but no configuration has been
  // loaded.
  Seconds(3);
  EXPECT_TRUE(EventNames().empty()) << "the configuration is not loaded";
  EXPECT_FALSE(FirebaseWrapper::is_initialized());
  // The country is "DE", which "us;gb" does not list, so collection will be on when the wrapper
  // starts.
  Apply(R"(, "ga_disabled_countries": "us;gb")");
  Seconds(1.25);
  EXPECT_TRUE(FirebaseWrapper::is_initialized());
  EXPECT_EQ(CountLogged("Firebase Analytics initialized"), 1);
  // Held events go out in the order they were tracked. The count "3" is no milestone, so the
  // impression adds a single name.
  EXPECT_EQ(EventNames(), (Names{"custom_event", "ad_finished"}));
  const auto custom = Analytics()->EventsNamed("custom_event").at(0).parameters;
  EXPECT_EQ(custom.at("category"), "cat");
  // The number 2.5 reaches the SDK as text.
  EXPECT_EQ(custom.at("value"), "2.5");
  // Looked up by its own name, because EventNames() only lists names with the "ad_" prefix and
  // "custom_event".
  EXPECT_TRUE(Analytics()->EventsNamed("dropped_before_start").empty());
  FirebaseWrapper::TrackGenericEvent("after");
  EXPECT_EQ(Analytics()->EventsNamed("after").size(), 1u);
}

TEST_F(FirebaseWrapperTest, WithCollectionOffTheHeldEventsAreDropped) {
  AddFirebaseWrapper();
  // Tracked before the configuration, so it is held first and dropped once the switch turns out to
  // be off.
  FirebaseWrapper::TrackAdImpressionDay("0");
  Apply(R"(, "ga_disabled": true)");
  Seconds(2);
  // Being initialized does not mean that events are sent: the wrapper finishes starting even with
  // collection off.
  EXPECT_TRUE(FirebaseWrapper::is_initialized());
  EXPECT_FALSE(Analytics()->collectionEnabled());
  FirebaseWrapper::TrackAdImpressionDay("1");
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(FirebaseWrapperTest, AFailedDependencyCheckSendsNothing) {
  // Scripted before the wrapper exists, so that its dependency check meets this result.
  Analytics()->ScriptDependencies("UnavailableMissing", 0.5);
  AddFirebaseWrapper();
  Apply(R"(, "ga_disabled_countries": "xx")");
  FirebaseWrapper::TrackAdImpressionDay("0");
  // Longer than the 1.25 that is enough for a successful start above, so the missing events are
  // not a matter of timing.
  Seconds(4);
  EXPECT_EQ(CountLogged("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
  EXPECT_FALSE(FirebaseWrapper::is_initialized());
  EXPECT_TRUE(EventNames().empty());
  EXPECT_EQ(CountLogged("Firebase Analytics initialized"), 0);
}

TEST_F(FirebaseWrapperTest, TheAnalyticsSwitch) {
  struct Case {
    const char* name;
    // The value "-" marks the row without settings; other rows hold JSON text that is spliced into
    // the document.
    std::string settings;  // none: no settings at all
    std::string country;
    bool can_send;
  };
  // Sending needs settings, no "ga_disabled" and a non-empty list without the country. Entries are
  // split at ";" and compared in any letter case but not trimmed: "us; gb" yields " gb", which
  // does not match "GB", so that row may send.
  const Case cases[] = {
      {"no settings", "-", "DE", false},
      {"ga_disabled", R"(, "ga_disabled": true, "ga_disabled_countries": "us")", "DE", false},
      {"an empty list", R"(, "ga_disabled_countries": "")", "DE", false},
      {"listed", R"(, "ga_disabled_countries": "us;gb")", "US", false},
      {"not listed", R"(, "ga_disabled_countries": "us;gb")", "DE", true},
      {"any letter case", R"(, "ga_disabled_countries": "US;Gb")", "gb", false},
      {"an entry keeps its space", R"(, "ga_disabled_countries": "us; gb")", "GB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.settings == "-") {
      AppConfig::settings.reset();
    } else {
      Apply(c.settings, c.country);
    }
    EXPECT_EQ(GoogleAnalytics::CanSendEvent(), c.can_send);
  }
}

// A started wrapper with collection on.
class FirebaseAdEventsTest : public AnalyticsServicesTest {
 protected:
  void SetUp() override {
    AnalyticsServicesTest::SetUp();
    AddFirebaseWrapper();
    Apply(R"(, "ga_disabled_countries": "xx")");
    Seconds(1);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
  }
};

TEST_F(FirebaseAdEventsTest, MilestonesAndDays) {
  struct Case {
    const char* count;
    int day;
    Names events;
  };
  // Counts 10 and 20 add a milestone event and 11 does not. The 24-hour event depends on day 0 and
  // has its own milestones: 4 gives "ad_finished_24h_4" but no "ad_finished_4", and on day 1 it is
  // gone.
  const Case cases[] = {
      {"10", 3, {"ad_finished", "ad_finished_10", "ad_impression_day"}},
      {"11", 3, {"ad_finished", "ad_impression_day"}},
      {"4", 0, {"ad_finished", "ad_impression_day", "ad_finished_24h_4"}},
      {"4", 1, {"ad_finished", "ad_impression_day"}},
      {"20", 0, {"ad_finished", "ad_finished_20", "ad_impression_day", "ad_finished_24h_20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " day " + std::to_string(c.day));
    Analytics()->ClearEvents();
    // The three calls are separate, and their order fixes the order of the expected names.
    FirebaseWrapper::TrackAdImpressionEvent("net", "video", c.count, nullptr);
    FirebaseWrapper::TrackAdImpressionDay(std::to_string(c.day));
    FirebaseWrapper::TrackAdFirst24hImpressions(c.day, c.count);
    EXPECT_EQ(EventNames(), c.events);
  }
  // The record is cleared for each row, so what is left belongs to the last one: count 20 on day
  // 0.
  const auto finished = Analytics()->EventsNamed("ad_finished").at(0).parameters;
  EXPECT_EQ(finished.at("finished_count"), "20");
  EXPECT_EQ(Analytics()->EventsNamed("ad_impression_day").at(0).parameters.at("day"), "0");
  // The count arrives as text and must be a number; anything else throws instead of being ignored.
  EXPECT_THROW(FirebaseWrapper::TrackAdImpressionMilestoneEvents("ten"), std::invalid_argument);
}

TEST_F(FirebaseAdEventsTest, AnImpressionCarriesItsRevenueInDollars) {
  Kestrova::Ads::ImpressionData impression;
  impression.ad_platform = "plat";
  impression.ad_source = "src";
  impression.ad_unit_name = "unit";
  impression.ad_format = "fmt";
  impression.currency = "EUR";
  // 0.125 is exact in binary, so its text form has no rounding digits. "ad_finished" carries the
  // amount as "revenue", whereas "ad_impression" names it "value".
  impression.value = 0.125;
  FirebaseWrapper::TrackAdImpressionEvent("net", "video", "1", &impression);
  const auto parameters = Analytics()->EventsNamed("ad_finished").at(0).parameters;
  EXPECT_EQ(parameters, (std::map<std::string, std::string>{{"ad_network", "net"},
                                                            {"ad_type", "video"},
                                                            {"finished_count", "1"},
                                                            {"ad_platform", "plat"},
                                                            {"ad_source", "src"},
                                                            {"ad_unit_name", "unit"},
                                                            {"ad_format", "fmt"},
                                                            {"currency", "USD"},
                                                            {"revenue", "0.125"}}));
}

}  // namespace
