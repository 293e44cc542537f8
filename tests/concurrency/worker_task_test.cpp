/*
 * Runs work on a pool of three threads and checks how a task reports its outcome, by waiting, by
 * polling over frames and through continuations. A task ends with a value or with a stored
 * exception, and a continuation gets the finished task in both cases. ContinueWith runs its
 * function on a worker, while ContinueOnMainThread holds it until the dispatcher is pumped inside
 * a frame.
 */
#include "engine/worker_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/frame_polling.h"

namespace {

class WorkerTaskTest : public ::testing::Test {
 protected:
  engine::WorkerPool pool_{3};
  engine::MainThreadDispatcher dispatcher_;
};

TEST_F(WorkerTaskTest, WorkRunsOffTheMainThreadAndItsResultIsReadAfterIsDone) {
  const auto main_thread = std::this_thread::get_id();
  auto task = engine::RunTask(pool_, [main_thread] {
    EXPECT_NE(std::this_thread::get_id(), main_thread);
    return std::string("encrypted");
  });
  ASSERT_TRUE(test_support::PollFrames([&] { return task.IsDone(); }));
  EXPECT_TRUE(task.IsSucceeded());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(task.Result(), "encrypted");
  EXPECT_EQ(task.Error(), "");
}

TEST_F(WorkerTaskTest, ContinuationRunsOnAWorkerAfterFailureAndSeesTheError) {
  const auto main_thread = std::this_thread::get_id();
  // The return type is spelled out because a lambda that only throws would deduce void, and the
  // continuation expects a task of int.
  auto failing = engine::RunTask(pool_, []() -> int { throw std::runtime_error("disk full"); });
  std::atomic<bool> continuation_on_worker{false};
  auto after = failing.ContinueWith([&](const engine::Task<int>& previous) {
    continuation_on_worker = std::this_thread::get_id() != main_thread;
    return previous.IsFaulted() ? "failed: " + previous.Error() : std::string("ok");
  });
  // The continuation writes to a local by reference, so the test must wait for it before going on.
  after.Wait();
  EXPECT_TRUE(continuation_on_worker);
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_EQ(failing.Error(), "disk full");
  EXPECT_THROW(failing.Result(), std::runtime_error);
  EXPECT_EQ(failing.ResultOr(-1), -1);
  EXPECT_EQ(after.Result(), "failed: disk full");
}

TEST_F(WorkerTaskTest, ContinuationAddedAfterCompletionStillRunsAndVoidTasksWork) {
  std::atomic<int> side_effect{0};
  auto task = engine::RunTask(pool_, [&] { side_effect = 7; });
  task.Wait();
  auto next = task.ContinueWith([&](const engine::Task<void>& previous) {
    return previous.IsSucceeded() ? side_effect.load() : -1;
  });
  next.Wait();
  EXPECT_EQ(next.Result(), 7);
}

TEST_F(WorkerTaskTest, ResultOfARunningTaskIsALogicError) {
  std::atomic<bool> release{false};
  auto task = engine::RunTask(pool_, [&] {
    while (!release) std::this_thread::yield();
    return 1;
  });
  // The work spins until release is set, so the task is certainly unfinished for the next three
  // checks.
  EXPECT_FALSE(task.IsDone());
  EXPECT_THROW(task.Result(), std::logic_error);
  EXPECT_EQ(task.ResultOr(-1), -1);
  release = true;
  task.Wait();
  EXPECT_EQ(task.Result(), 1);
}

TEST_F(WorkerTaskTest, ContinueOnMainThreadRunsInsideAFrameWhateverTheOutcome) {
  const auto main_thread = std::this_thread::get_id();
  auto ok = engine::RunTask(pool_, [] { return 5; });
  auto bad = engine::RunTask(pool_, []() -> int { throw std::runtime_error("no"); });
  // seen and ran_on need no lock: both callbacks run in RunPending, which this thread calls while
  // it polls.
  std::vector<std::string> seen;
  std::thread::id ran_on;
  ok.ContinueOnMainThread(dispatcher_, [&](const engine::Task<int>& t) {
    ran_on = std::this_thread::get_id();
    seen.push_back("ok=" + std::to_string(t.Result()));
  });
  bad.ContinueOnMainThread(dispatcher_, [&](const engine::Task<int>& t) { seen.push_back("bad=" + t.Error()); });
  ASSERT_TRUE(test_support::PollFrames([&] { return seen.size() == 2; }, [&] { dispatcher_.RunPending(); }));
  EXPECT_EQ(ran_on, main_thread);
  // The two tasks may finish in either order, so the results are sorted before the comparison.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"bad=no", "ok=5"}));
}

TEST_F(WorkerTaskTest, ManyTasksOnAFewThreadsAllComplete) {
  std::vector<engine::Task<int>> tasks;
  for (int i = 0; i < 200; ++i) tasks.push_back(engine::RunTask(pool_, [i] { return i * i; }));
  long long sum = 0;
  for (auto& task : tasks) {
    task.Wait();
    sum += task.Result();
  }
  // The sum of i * i for i from 0 to 199 is 199 * 200 * 399 / 6 = 2646700.
  EXPECT_EQ(sum, 2646700);
}

}  // namespace
