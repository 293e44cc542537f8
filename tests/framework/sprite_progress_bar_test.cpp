/*
 * Drives a progress bar frame by frame and checks the mask it moves and the callbacks it sends. A
 * value given to SetValue is followed by a frame before the mask position and the reported percent
 * are checked. The fixture's two subscribers gather the reports in changes and dones, which the
 * tests read after each step.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/transform.h"
#include "framework/sprite_progress_bar.h"
#include "framework_fixture.h"

namespace {

using Vantor::SpriteProgressBar;

class SpriteProgressBarTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    auto holder = engine::Object::Create("progress");
    mask = engine::Object::Create("mask", holder.get());
    bar = holder->AddComponent<SpriteProgressBar>();
    bar->progressBarMask = mask;
    bar->OnChange([this](float percent) { changes.push_back(percent); });
    bar->OnDone([this] { ++dones; });
  }

  engine::Handle<engine::Object> mask;
  SpriteProgressBar* bar = nullptr;
  std::vector<float> changes;
  int dones = 0;
};

TEST_F(SpriteProgressBarTest, FillMovesTheMaskAndReportsWholePercents) {
  struct Case {
    float value;
    float percent;
    float maskX;
    bool done;
  };
  // The mask's x is (value - 1) * 2.247, so 0.257 gives -0.743 * 2.247 = -1.669521, and its
  // percent 25.7 is cut to 25. The row that finishes the bar is last, so no later row depends on a
  // finished bar.
  const Case cases[] = {
      {0.0f, 0, -2.247f, false},   {0.5f, 50, -1.1235f, false}, {0.999f, 99, -0.002247f, false},
      {0.257f, 25, -1.669521f, false}, {-0.2f, -20, -2.6964f, false},  // not clamped; truncated toward 0
      {1.0f, 100, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // After the reset even the value 0 brings one report, which the first row relies on.
    bar->ResetTimer();
    changes.clear();
    bar->SetValue(c.value);
    GameFrame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], c.percent);
    EXPECT_EQ(bar->IsDone(), c.done);
    EXPECT_NEAR(mask->transform().localPosition().x, c.maskX, 1e-5f);
    EXPECT_NEAR(bar->maskPosition.x, c.maskX, 1e-5f);
  }
}

TEST_F(SpriteProgressBarTest, DoneIsReportedOnceOnTheFrameAfterReachingOne) {
  bar->SetValue(0.5f);
  GameFrame();
  bar->SetValue(1.0f);
  GameFrame();
  EXPECT_EQ(changes, (std::vector<float>{50, 100}));
  EXPECT_TRUE(bar->IsDone());
  EXPECT_EQ(dones, 0);

  GameFrame();
  EXPECT_EQ(dones, 1);
  GameFrame();
  GameFrame();
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(changes.size(), 2u);

  // Running again reaches nobody who subscribed before the end.
  bar->ResetTimer();
  EXPECT_FALSE(bar->IsDone());
  EXPECT_EQ(bar->Value(), 0.0f);
  int again = 0;
  bar->OnDone([&again] { ++again; });
  // The first frame reaches the end and the second reports it, to the new subscriber alone.
  bar->SetValue(2.0f);
  GameFrame();
  GameFrame();
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(again, 1);
}

TEST_F(SpriteProgressBarTest, RemovedSubscribersAndOutOfRangeValues) {
  int removed = 0;
  const int id = bar->OnChange([&removed](float) { ++removed; });
  bar->RemoveOnChange(id);
  bar->SetValue(std::numeric_limits<float>::quiet_NaN());
  GameFrame();
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(changes, (std::vector<float>{0}));  // NaN reads as no progress
  EXPECT_FALSE(bar->IsDone());

  bar->SetValue(1e30f);  // saturates instead of overflowing the whole percentage
  GameFrame();
  // This is the largest float below 2^31; the largest 32-bit int itself would round up to 2^31 as
  // a float.
  EXPECT_EQ(changes.back(), 2147483520.0f);
  EXPECT_TRUE(bar->IsDone());
}

}  // namespace
