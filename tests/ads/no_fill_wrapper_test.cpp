/*
 * Drives AdServices with a single network that is told not to load, so that the placeholder ads
 * under network id 28 have to answer. The fixture sets up three locations; the tests then read the
 * location list, the results of asking for an ad and the logged lines. Time is moved by hand on
 * the engine's clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"

namespace {

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

// One network that never fills; placeholders where the first ad is a video or an interstitial.
class NoFillWrapperTest : public AdServicesFixture {
 protected:
  // The locations start with a disabled video, a panel and an interstitial video. The panel
  // location has a video in second place, which shows that the position counts and not just the
  // presence of a video.
  void SetUp() override {
    AdServicesFixture::SetUp();
    Connector(19, "Scripted")->loads = false;
    ASSERT_TRUE(
        Start(Config({Net(19, "Scripted")}, {Location("movie_theater", 1, {Ad(19, "v", "video", 1, 0, false)}),
                                             Location("start_panel", 2, {Ad(19, "p", "panel"), Ad(19, "v2", "video")}),
                                             Location("tool_unlock", 3, {Ad(19, "i", "interstitial_video")})})));
    engine->clock().SetSecondsSinceStart(1);
  }
  int NoFillLines() { return CountLogged("NoFillWrapper::ShowAd Tracking event No Fill for 'movie_theater' location"); }
};

TEST_F(NoFillWrapperTest, PlaceholdersForLocationsWhoseFirstAdIsAVideoOrInterstitial) {
  std::vector<std::string> placeholders;
  for (const auto& location : AdServices::ad_locations)
    if (location->ad->ad_network_id == 28)
      placeholders.push_back(location->keyword->keyword + " " + location->ad->type);
  EXPECT_EQ(placeholders, (std::vector<std::string>{"movie_theater video", "tool_unlock interstitial_video"}))
      << "a disabled first video counts; a panel first does not";
}

TEST_F(NoFillWrapperTest, WithOnlyThePlaceholderTheAdIsAskedForButNeverShown) {
  // The flag changes the answer: the placeholder is enough for the first question but not for the
  // second.
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER, false));
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER, true));
  bool called = false;
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool) { called = true; }));
  EXPECT_EQ(NoFillLines(), 1);
  Steps(2);
  EXPECT_FALSE(called);
}

TEST_F(NoFillWrapperTest, LogsAtMostTenTimesMoreThanTenSecondsApart) {
  struct Case {
    double apart;
    int lines;
  };
  // At 11 seconds apart all eleven calls are spaced widely enough, so the cap of ten decides. At 5
  // seconds the calls fall at 1, 6, 11 and so on up to 51; a gap of exactly ten is too short, so
  // lines come at 1, 16, 31 and 46.
  for (const Case& c : {Case{11, 10}, Case{5, 4}}) {
    SCOPED_TRACE(c.apart);
    const int before = NoFillLines();
    for (int i = 0; i < 11; ++i) {
      AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER);
      engine->clock().Advance(c.apart);
    }
    EXPECT_EQ(NoFillLines() - before, c.lines);
    // A fresh placeholder connector for the second case.
    RestartRun();
    AdServices::initBlockers.clear();
    Connector(19, "Scripted")->loads = false;
    ASSERT_TRUE(Start(Config({Net(19, "Scripted")}, {Location("movie_theater", 1, {Ad(19, "v", "video")})})));
    engine->clock().SetSecondsSinceStart(1);
  }
}

}  // namespace
