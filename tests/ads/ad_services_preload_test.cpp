/*
 * Checks when the orchestrator asks a connector to load a rewarded unit, by stepping it in
 * quarter-second frames and counting the load requests that the scripted connector records.
 * StartWith has to run first, because it applies the configuration. After that a test sets the
 * unit's outcome by hand or lets the connector answer, and reads the unit's state and attempt
 * count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdServices;

// One network whose loads never answer unless the test says, one rewarded location.
class AdServicesPreloadTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    connector = Connector(19, "Scripted");
    connector->loads = false;
  }
  bool StartWith(const std::string& network_extra = "") {
    return Start(Config({Net(19, "Scripted", true, true, network_extra)},
                        {Location("movie_theater", 1, {Ad(19, "k", "video")})}));
  }
  int Loads() {
    int n = 0;
    // Searching back from position 0 matches only at the start of the text, so other kinds of
    // request in the same list are not counted.
    for (const auto& r : connector->requests) n += r.rfind("LoadAd", 0) == 0 ? 1 : 0;
    return n;
  }
  // Steps until the next load is asked for; the frames it took (-1: none within `limit`).
  int FramesToNextLoad(int limit = 400) {
    const int before = Loads();
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (Loads() > before) return frame;
    }
    return -1;
  }
  std::shared_ptr<test_support::ScriptedAdService> connector;
};

TEST_F(AdServicesPreloadTest, LoadsInTheFirstFrameOfStateThreeAndEmptiesALoadAfterTenSeconds) {
  ASSERT_TRUE(StartWith());
  EXPECT_EQ(Loads(), 0) << "not in the frame that read the configuration";
  Step();
  ASSERT_EQ(connector->requests, std::vector<std::string>{"LoadAd(k,video)"});
  const auto unit = connector->ads.at(0);
  EXPECT_EQ(unit->state, AdData::STATE_LOADING);
  // The frame that asked for the load does not count towards the timeout: 39 more make 9.75 s and
  // the 40th reaches 10 s.
  Steps(39);
  EXPECT_EQ(unit->state, AdData::STATE_LOADING) << "9.75 s";
  Step();
  EXPECT_EQ(unit->state, AdData::STATE_EMPTY) << "10 s: timed out";
  EXPECT_EQ(unit->attempt, 1);
  EXPECT_EQ(FramesToNextLoad(), 12) << "then a 3 s wait";
  Steps(40);
  EXPECT_EQ(unit->attempt, 2);
  EXPECT_EQ(FramesToNextLoad(), 24) << "6 s";
  connector->SetAdLoaded("k", "video");
  EXPECT_EQ(FramesToNextLoad(100), -1) << "a loaded unit is left alone";
  connector->SetAdEmpty("k", "video");  // emptied after a show
  EXPECT_EQ(FramesToNextLoad(), 1) << "reloads at once";
}

TEST_F(AdServicesPreloadTest, StopsAfterTheAttemptLimit) {
  ASSERT_TRUE(StartWith(R"(, "max_rewarded_video_attempts": 3)"));
  // By the timings of the test above the third load comes in frame 117 and times out in frame 157,
  // so 400 frames leave ample room for a fourth.
  Steps(400);
  EXPECT_EQ(Loads(), 3);
  EXPECT_EQ(connector->ads.at(0)->attempt, 3);
  EXPECT_EQ(connector->ads.at(0)->max_attempts, 3);
}

TEST_F(AdServicesPreloadTest, AThrowingLoadIsLoggedAndOfferedAgainInTheNextFrame) {
  connector->throws_on_load = true;
  ASSERT_TRUE(StartWith());
  // A load that throws starts neither the 10 s timeout nor the 3 s wait, so three frames give
  // three requests.
  Steps(3);
  EXPECT_EQ(Loads(), 3);
  EXPECT_EQ(CountLogged("Failed to load ad from ad service ID: Scripted with error: load refused"), 3);
  connector->throws_on_load = false;
  connector->loads = true;
  Step();
  EXPECT_EQ(connector->ads.at(0)->state, AdData::STATE_LOADED);
  EXPECT_TRUE(AdServices::CanShowAd(Kestrova::Ads::AdLocation::KEYWORD_MOVIE_THEATER, true));
}

}  // namespace
