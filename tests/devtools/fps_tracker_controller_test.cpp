/*
 * Steps the engine frame by frame and reads what the tracker reports to its listener at each full
 * minute: the second, the average rate since the start and the rate of the last minute. The
 * tracker's counters and listener are static, so a second run within one test needs ResetForTests
 * and then the listener again.
 */
#include "devtools/performance/fps_tracker_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/utils/time_utils.h"
#include "engine/engine_fixture.h"

namespace {

using Kestrova::FPSTrackerController;

struct Report {
  int second;
  int total;
  int minute;
  bool operator==(const Report&) const = default;
};

class RecordingListener : public Kestrova::IFPSTrackerListener {
 public:
  // The answer is a plain switch, so a test can refuse reports for a while and accept them later.
  bool CanSendEvent() override { return accepts; }
  void Track(int second, int total, int minute) override { reports.push_back({second, total, minute}); }
  bool accepts = true;
  std::vector<Report> reports;
};

class FPSTrackerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FPSTrackerController::SetFpsTracker(listener);
    FPSTrackerController::Init();
  }
  // Frames of `dt` seconds, each stepped like the main object does.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      // The engine steps first so that Update counts the frame just made, with its length.
      engine->Step(dt);
      FPSTrackerController::Update();
    }
  }

  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(FPSTrackerTest, ReportsAtEachFullMinuteWithTotalAndLastMinuteRates) {
  // 1/64 has an exact binary form, so 3840 such frames add up to exactly 60 s with no rounding
  // drift, and one frame fewer gives 59.984 s.
  Run(3839, 1.0f / 64);  // 59.98 s
  EXPECT_TRUE(listener->reports.empty());
  Run(1, 1.0f / 64);  // 60 s exactly
  ASSERT_EQ(listener->reports.size(), 1u);
  EXPECT_EQ(listener->reports[0], (Report{60, 64, 64}));
  EXPECT_EQ(FPSTrackerController::last_minute_frames, 0);

  Run(1920, 1.0f / 32);  // the second minute at 32 frames per second
  ASSERT_EQ(listener->reports.size(), 2u);
  // 3840 + 1920 frames over 120 s average 48, while the last minute alone has 1920 / 60 = 32.
  EXPECT_EQ(listener->reports[1], (Report{120, 48, 32}));
  EXPECT_EQ(FPSTrackerController::total_frames, 3840 + 1920);
}

TEST_F(FPSTrackerTest, RunOf59Point9SecondsReportsNothing) {
  Run(599, 0.1f);
  EXPECT_TRUE(listener->reports.empty());
  EXPECT_EQ(FPSTrackerController::minutes_passed, 0);
}

// Half rates round to the even neighbour: 3570 or 3510 frames in exactly 60 seconds.
TEST_F(FPSTrackerTest, HalfFrameRatesRoundToEven) {
  struct Case {
    int short_frames, long_frames, expected;
  };
  // 3300/64 + 270/32 = 51.5625 + 8.4375 = 60 s, and 3570 / 60 = 59.5 goes up to 60. 3180/64 +
  // 330/32 is also 60 s, and 3510 / 60 = 58.5 goes down to 58.
  for (const Case c : {Case{3300, 270, 60}, Case{3180, 330, 58}}) {
    FPSTrackerController::ResetForTests();
    FPSTrackerController::SetFpsTracker(listener);
    listener->reports.clear();
    Run(c.short_frames, 1.0f / 64);
    Run(c.long_frames, 1.0f / 32);
    ASSERT_EQ(listener->reports.size(), 1u) << c.expected;
    EXPECT_EQ(listener->reports[0], (Report{60, c.expected, c.expected}));
  }
}

TEST_F(FPSTrackerTest, RefusedOrMissingListenerDropsReportsButCountersMoveOn) {
  listener->accepts = false;
  Run(3840, 1.0f / 64);
  EXPECT_TRUE(listener->reports.empty());
  EXPECT_EQ(FPSTrackerController::minutes_passed, 1);
  EXPECT_EQ(FPSTrackerController::last_minute_frames, 0);

  listener->accepts = true;
  Run(1920, 1.0f / 32);
  ASSERT_EQ(listener->reports.size(), 1u);
  // The refused minute is not reported later, but its 3840 frames still count towards the average
  // of 48.
  EXPECT_EQ(listener->reports[0], (Report{120, 48, 32}));

  FPSTrackerController::ResetForTests();
  Run(3840, 1.0f / 64);  // no listener at all
  EXPECT_EQ(FPSTrackerController::minutes_passed, 1);
}

TEST_F(FPSTrackerTest, OnlyTheFirstListenerIsKept) {
  auto later = std::make_shared<RecordingListener>();
  // SetUp has already registered a listener, so this call changes nothing.
  FPSTrackerController::SetFpsTracker(later);
  Run(3840, 1.0f / 64);
  EXPECT_EQ(listener->reports.size(), 1u);
  EXPECT_TRUE(later->reports.empty());
}

// A long frame passing two boundaries handles one per frame; the next frame handles the other.
TEST_F(FPSTrackerTest, OneMinuteBoundaryPerFrame) {
  // The counters are set directly: one frame of 0.25 s takes the time to 120.15 s with no minute
  // handled yet, so 60 and 120 are both due. The report carries the boundary, 60, and not the
  // actual time.
  FPSTrackerController::total_time = 119.9;
  FPSTrackerController::total_frames = 1000;
  Run(1, 0.25f);
  ASSERT_EQ(listener->reports.size(), 1u);
  EXPECT_EQ(listener->reports[0].second, 60);
  Run(1, 0.25f);
  ASSERT_EQ(listener->reports.size(), 2u);
  EXPECT_EQ(listener->reports[1].second, 120);
}

}  // namespace
