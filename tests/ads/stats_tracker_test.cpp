/*
 * Checks the links StatsTracker requests, using a tracker server that records what it receives.
 * CallUrl adds platform, bundle_id and app_version where the query lacks them, with the values
 * escaped, and sends nothing while the tracker is off. The fixture supplies the three values
 * through the application settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/stats_tracker.h"
#include "core/app_config.h"
#include "core/config_fixture.h"
#include "support/ad_tracker_server.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::Ads::StatsTracker;

class StatsTrackerTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    AppConfig::settings.emplace();
    AppConfig::settings->ad_tracker_enabled = true;
    AppConfig::platform_name = "android";
    // The space here and the plus in the version are what the escaping has to handle; they arrive
    // as %20 and %2B.
    engine->application().identifier = "com.kestrova.app.test free";
    engine->application().version = "2.4.1+b";
  }
  test_support::AdTrackerServer tracker;
};

TEST_F(StatsTrackerTest, AddsWhatTheQueryLacksEscaped) {
  struct Case {
    std::string query;
    std::string sent;
  };
  const std::string all = "&platform=android&bundle_id=com.kestrova.app.test%20free&app_version=2.4.1%2Bb";
  // Missing parameters are added in a fixed order after the given ones. An empty "platform="
  // counts as present, so no second one is added.
  const Case cases[] = {
      {"?action=show", "?action=show" + all},
      {"?action=show&platform=ios",
       "?action=show&platform=ios&bundle_id=com.kestrova.app.test%20free&app_version=2.4.1%2Bb"},
      {"?action=show&app_version=9&bundle_id=x", "?action=show&app_version=9&bundle_id=x&platform=android"},
      // Only a parameter of the query counts, not the same letters in a value.
      {"?action=show&ad_key=a&platform=",
       "?action=show&ad_key=a&platform=" + all.substr(std::string("&platform=android").size())},
      {"?ad_key=x%26platform%3Dios", "?ad_key=x%26platform%3Dios" + all},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    StatsTracker::CallUrl(tracker.Link() + c.query);
    expected.push_back("/track" + c.sent);
  }
  auto received = tracker.Received(expected.size());
  // Sorting both lists makes the comparison independent of the order in which requests arrive.
  std::sort(received.begin(), received.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(received, expected);
}

TEST_F(StatsTrackerTest, SendsNothingWhileTheTrackerIsOff) {
  AppConfig::settings->ad_tracker_enabled = false;
  StatsTracker::CallUrl(tracker.Link() + "?action=show");
  // Settings that are absent altogether count as off, too.
  AppConfig::settings.reset();
  StatsTracker::CallUrl(tracker.Link() + "?action=show");
  EXPECT_TRUE(tracker.ReceivedAfterAWhile().empty());
}

}  // namespace
