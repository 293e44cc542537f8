/*
 * Checks the queue that carries callbacks and timers from other threads to the thread that runs
 * frames. What is handed over with Post or PostAfter waits until RunPending, or Step in the engine
 * test, runs it on the calling thread. The fixture tests move the clock by hand, so a timer comes
 * due only when they add to the time. The engine test uses the frame clock while workers are still
 * posting.
 */
#include "engine/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/temp_folder.h"

namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  // The dispatcher reads this through its lambda at each query, so adding to it is how a test lets
  // time pass.
  double now_ = 100.0;
  engine::MainThreadDispatcher dispatcher_{[this] { return now_; }};
  std::vector<std::string> errors_;

  void SetUp() override {
    // Keeps the messages of callbacks that throw, so that a test can look at them after RunPending
    // has returned.
    dispatcher_.SetErrorHandler([this](const std::string& message) { errors_.push_back(message); });
  }
};

TEST_F(DispatcherTest, CallbacksPostedFromForeignThreadsRunOnTheMainThreadInsideTheFrame) {
  const auto main_thread = std::this_thread::get_id();
  std::atomic<int> posted{0};
  std::vector<std::thread::id> ran_on;
  std::vector<std::thread> foreign;
  for (int t = 0; t < 4; ++t) {
    foreign.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        dispatcher_.Post([&ran_on] { ran_on.push_back(std::this_thread::get_id()); });
        ++posted;
      }
    });
  }
  // All posts are finished before the queue is drained, which makes the count exactly 4 * 50 =
  // 200. The ids go into an unlocked vector, which works because one thread runs all the
  // callbacks.
  for (auto& thread : foreign) thread.join();
  EXPECT_TRUE(ran_on.empty()) << "nothing runs before the frame drains the queue";

  EXPECT_EQ(dispatcher_.RunPending(), 200u);
  ASSERT_EQ(ran_on.size(), 200u);
  for (auto id : ran_on) EXPECT_EQ(id, main_thread);
}

TEST_F(DispatcherTest, CallbacksPostedWhileRunningWaitForTheNextFrame) {
  int runs = 0;
  dispatcher_.Post([&] {
    ++runs;
    // Posted from inside a running callback, so it belongs to the next RunPending; the first call
    // therefore returns 1 and not 2. A callback that keeps posting itself cannot hold up a frame
    // this way.
    dispatcher_.Post([&] { ++runs; });
  });
  EXPECT_EQ(dispatcher_.RunPending(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dispatcher_.RunPending(), 1u);
  EXPECT_EQ(runs, 2);
}

TEST_F(DispatcherTest, AThrowingCallbackIsReportedAndTheOthersStillRun) {
  std::vector<int> order;
  dispatcher_.Post([&] { order.push_back(1); });
  dispatcher_.Post([] { throw std::runtime_error("boom"); });
  dispatcher_.Post([&] { order.push_back(3); });
  // The count includes the callback that threw, though only two of the three reached the order
  // list.
  EXPECT_EQ(dispatcher_.RunPending(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("boom"), std::string::npos);
}

TEST_F(DispatcherTest, TimersRunInTheFirstFrameAtOrAfterTheirDueTimeInDueOrder) {
  std::vector<std::string> fired;
  // Posted with the longest delay first, so firing in posting order would fail the last
  // comparison.
  dispatcher_.PostAfter(0.2, [&] { fired.push_back("200ms"); });
  dispatcher_.PostAfter(0.1, [&] { fired.push_back("100ms"); });
  dispatcher_.PostAfter(0.0, [&] { fired.push_back("now"); });

  dispatcher_.RunPending();
  EXPECT_EQ(fired, (std::vector<std::string>{"now"}));
  // The clock is now at 100.099, just short of the 100.1 at which the second timer is due. The
  // next step takes it to 100.299, past both 100.1 and 100.2.
  now_ += 0.099;
  dispatcher_.RunPending();
  EXPECT_EQ(fired.size(), 1u) << "not yet due";
  now_ += 0.2;  // both remaining are due in the same frame: earlier due time first
  dispatcher_.RunPending();
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "100ms", "200ms"}));
  EXPECT_EQ(dispatcher_.PendingCount(), 0u);
}

TEST_F(DispatcherTest, CancelledTimerNeverRunsAndTimersFromForeignThreadsRunOnMain) {
  int cancelled_runs = 0;
  const auto id = dispatcher_.PostAfter(0.1, [&] { ++cancelled_runs; });
  EXPECT_TRUE(dispatcher_.CancelTimer(id));
  // The first cancel has already removed the timer, so the same id no longer finds one.
  EXPECT_FALSE(dispatcher_.CancelTimer(id));

  std::thread::id ran_on;
  std::thread([&] { dispatcher_.PostAfter(0.1, [&] { ran_on = std::this_thread::get_id(); }); }).join();
  now_ += 0.5;
  dispatcher_.RunPending();
  EXPECT_EQ(cancelled_runs, 0);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// The engine's dispatcher reads the frame clock, which the main thread moves in every step: workers
// post timers while it steps. The short timers all run, on the main thread; the long ones wait.
TEST(EngineDispatcherTimersTest, WorkersPostTimersWhileTheMainThreadSteps) {
  TempFolder folder;
  engine::EngineOptions options;
  options.gameFolder = folder.path() / "game";
  options.appFolder = folder.path() / "app";
  engine::Engine game(options);
  constexpr int kWorkers = 4;
  constexpr int kTimers = 50;
  std::atomic<int> posted{0};
  int fired = 0;  // main thread only
  bool offMain = false;
  int longFired = 0;
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < kTimers; ++i) {
        // The delays run from 0 to 0.007 seconds (i % 5 is at most 4, w at most 3), less than one
        // frame of 1/60 second.
        game.dispatcher().PostAfter(0.001 * (i % 5 + w), [&] {
          ++fired;
          offMain = offMain || std::this_thread::get_id() != mainThread;
        });
        game.dispatcher().PostAfter(1e9, [&] { ++longFired; });
        // Counted after both timers of the round are posted, so a full count means that the long
        // ones are in the queue too.
        ++posted;
        std::this_thread::yield();
      }
    });
  // The frames go on until every worker has posted and every short timer has run; the cap is far
  // below the long timers' delay.
  std::int64_t frames = 0;
  // At 1/60 second a frame, the cap of 100 million frames is about 1.7 million seconds on the
  // frame clock, against a delay of 1e9 seconds.
  while ((posted.load() < kWorkers * kTimers || fired < kWorkers * kTimers) && frames < 100'000'000) {
    game.Step(1.0f / 60.0f);
    ++frames;
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(fired, kWorkers * kTimers);
  EXPECT_FALSE(offMain);
  EXPECT_EQ(longFired, 0) << "timers far ahead on the frame clock wait";
  // What remains is one long timer for each round of each worker, 4 * 50 = 200.
  EXPECT_EQ(game.dispatcher().PendingCount(), static_cast<std::size_t>(kWorkers * kTimers));
}

}  // namespace
