/*
 * Drives AnalyticsHelper through recording listeners that append one text line per event to a
 * shared journal, so each test compares the exact lines and their order. SetUp fixes the clock,
 * puts the listeners into the helper's static lists and stores a known ad count and first-launch
 * time. A test then tracks a show through one helper and reads the journal. The later tests cover
 * the saved counter and the building of the tracking URL, which need no listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/analytics_helper.h"
#include "core/config_fixture.h"
#include "core/saved_data.h"
#include "engine/date_time.h"
#include "support/recording_analytics_listener.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdLocationKeyword;
using Kestrova::Ads::AnalyticsHelper;
using Kestrova::Ads::ImpressionData;
using Kestrova::Ads::Trackers;
using test_support::RecordingAnalyticsListener;

// Three destinations as the analytics packages add them: the first two in both lists (day list
// first), the event service's in the impression list only. The clock stands at a fixed instant.
class AnalyticsHelperTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The clock must be fixed before the first-launch time is derived from Now() below, or the day
    // count would vary with the run.
    engine->clock().SetUtcNow(engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, 0, engine::DateTime::Kind::Utc));
    // The order of these calls is the order of the journal lines within each list: firebase,
    // singular, pulse.
    Add("firebase", Trackers::firebase, true);
    Add("singular", Trackers::singular, true);
    Add("pulse", Trackers::ovikpulse, false);
    location.keyword = std::make_shared<AdLocationKeyword>("movie_theater");
    // Every expected line with "video,6" gets its number from here. Tracking a show reads this
    // counter but does not raise it.
    SavedData::SetInt(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY, 6);
    // Three and a half days ago.
    SavedData::first_launch_timestamp = Now() - 3.5 * 86400;
  }
  // One listener object serves both lists, so the same journal and the same failure flag apply to
  // its impression and its day events.
  void Add(const std::string& name, Trackers tracker, bool day_too, bool fails = false) {
    auto listener = std::make_shared<RecordingAnalyticsListener>(name, tracker, &journal, fails);
    if (day_too) AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(listener);
    AnalyticsHelper::onTrackAdImpressionEvents.push_back(listener);
  }
  double Now() { return engine->clock().UtcNow().ToUnixSeconds(); }
  // Passes no revenue data. The keyword of the fixture's location is what ends the impression
  // lines as "movie_theater".
  void Show(Trackers mask, const std::string& type = "video", const std::string& event = "show") {
    AnalyticsHelper::TrackAdImpressions("Net", event, &location, type, nullptr, mask);
  }

  AdLocation location;
  // The listeners write here through a pointer and only append, so a test that shows more than
  // once has to clear it in between.
  std::vector<std::string> journal;
};

TEST_F(AnalyticsHelperTest, AShowReachesTheListenersOfTheMaskImpressionFirstThenDay) {
  Show(AnalyticsHelper::ALL_TRACKERS);
  // The day is the whole number of elapsed days: 3.5 days since the first launch gives "day 3".
  EXPECT_EQ(journal, (std::vector<std::string>{"firebase impression Net,video,6,movie_theater",
                                               "singular impression Net,video,6,movie_theater",
                                               "pulse impression Net,video,6,movie_theater",
                                               "firebase day 3,Net,video,6", "singular day 3,Net,video,6"}));
  journal.clear();
  // Leaving the pulse bit out of the mask drops just its line; the order of the others stays.
  Show(Trackers::firebase | Trackers::singular);
  EXPECT_EQ(journal, (std::vector<std::string>{"firebase impression Net,video,6,movie_theater",
                                               "singular impression Net,video,6,movie_theater",
                                               "firebase day 3,Net,video,6", "singular day 3,Net,video,6"}));
  journal.clear();
  Show(Trackers::ovikpulse);
  EXPECT_EQ(journal, std::vector<std::string>{"pulse impression Net,video,6,movie_theater"})
      << "the event service has no day event";
}

TEST_F(AnalyticsHelperTest, PanelsAndOtherEventsReachNoListener) {
  // Here the event is a valid "show" and the type alone stops it; the loop below keeps a valid
  // type and varies the event, the empty name included.
  Show(AnalyticsHelper::ALL_TRACKERS, "panel");
  for (const char* event : {"request", "load", "click", "finished", ""})
    Show(AnalyticsHelper::ALL_TRACKERS, "video", event);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AnalyticsHelperTest, DaysSinceTheFirstLaunch) {
  struct Case {
    const char* name;
    // A number here is subtracted from the fixed clock. NaN means that the value field is stored
    // directly, which allows 0 and infinity to be tested.
    double first_launch;  // seconds before now (NaN: the value itself)
    double value;
    std::vector<std::string> day_events;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Traced: 3600 / 86400 is about 0.04, so day 0, and 30.2 days gives day 30. A zero timestamp, a
  // negative span and an infinite one give no day event at all.
  const Case cases[] = {
      {"within the first day", 3600, nan, {"firebase day 0,Net,video,6", "singular day 0,Net,video,6"}},
      {"a month on", 30.2 * 86400, nan, {"firebase day 30,Net,video,6", "singular day 30,Net,video,6"}},
      {"no first launch yet", nan, 0, {}},
      {"the clock before the first launch", -60, nan, {}},
      {"an infinite quotient", nan, inf, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedData::first_launch_timestamp = std::isnan(c.first_launch) ? c.value : Now() - c.first_launch;
    journal.clear();
    Show(Trackers::firebase | Trackers::singular);
    std::vector<std::string> days;
    // The spaces around "day" matter: they pick out lines such as "firebase day 0,..." and leave
    // the impression lines out.
    for (const auto& line : journal)
      if (line.find(" day ") != std::string::npos) days.push_back(line);
    EXPECT_EQ(days, c.day_events);
    // Two listeners are in the mask, so the total is 2 + 2 = 4 lines with a valid day and 2 + 0 =
    // 2 without one.
    EXPECT_EQ(journal.size(), 2 + c.day_events.size()) << "the impressions go out in any case";
  }
}

TEST_F(AnalyticsHelperTest, AFailingListenerIsLoggedAndTheOthersStillGetTheShow) {
  // SetUp has already filled both lists. They are emptied so that the failing listener can stand
  // first and the working one after it.
  AnalyticsHelper::onTrackAdImpressionEvents.clear();
  AnalyticsHelper::onTrackAdDayImpressionEvents.clear();
  Add("broken", Trackers::firebase, true, true);
  Add("singular", Trackers::singular, true);
  Show(AnalyticsHelper::ALL_TRACKERS);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"singular impression Net,video,6,movie_theater", "singular day 3,Net,video,6"}));
  // The failing listener is in both lists, so each list logs its failure once, under its own
  // method name.
  EXPECT_EQ(CountLogged("AnalyticsHelper.TrackAdImpressionEvent: a listener failed: broken is broken"), 1);
  EXPECT_EQ(CountLogged("AnalyticsHelper.TrackAdDayImpressionEvents: a listener failed: broken is broken"), 1);
}

TEST_F(AnalyticsHelperTest, TheCounterCountsEveryCall) {
  AnalyticsHelper::IncreaseAdImpressionCounter();
  AnalyticsHelper::IncreaseAdImpressionCounter();
  // SetUp stored 6, and two calls make 8.
  EXPECT_EQ(SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY, 0), 8);
}

TEST_F(AnalyticsHelperTest, AppendsTheAdSourceWithTheSeparatorTheQueryNeeds) {
  struct Case {
    std::string url;
    std::string source;
    bool impression;
    bool ok;
    std::string result;
  };
  // The separator depends on the URL: "?" without a query, nothing after a trailing "?", "&" after
  // existing parameters. An empty source becomes "unknown", and reserved characters are
  // percent-encoded. An empty URL succeeds unchanged, while the last two, which have no scheme and
  // host, fail and must also stay unchanged.
  const Case cases[] = {
      {"http://t.example/track", "net", true, true, "http://t.example/track?ad_source=net"},
      {"http://t.example/track?", "net", true, true, "http://t.example/track?ad_source=net"},
      {"http://t.example/track?action=show", "", true, true, "http://t.example/track?action=show&ad_source=unknown"},
      {"http://t.example/track?a=1", "Big Net&x=1", true, true,
       "http://t.example/track?a=1&ad_source=Big%20Net%26x%3D1"},
      {"http://t.example/track", "net", false, true, "http://t.example/track"},
      {"", "net", true, true, ""},
      {"?action=show", "net", true, false, "?action=show"},
      {"track/events?a=1", "net", true, false, "track/events?a=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " / " + c.source);
    ImpressionData impression;
    impression.ad_source = c.source;
    // The call rewrites its argument in place, so it works on a copy and the table row stays
    // constant.
    std::string url = c.url;
    // A null impression means there is nothing to append, which counts as success and leaves the
    // URL alone.
    EXPECT_EQ(AnalyticsHelper::AppendAdSourceParameterToURL(url, c.impression ? &impression : nullptr), c.ok);
    EXPECT_EQ(url, c.result);
  }
}

}  // namespace
