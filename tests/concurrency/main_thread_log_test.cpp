/*
 * Checks log listeners that get their lines on the main thread. A line written on one thread is
 * queued on the dispatcher, and RunPending, or Step of the engine, later passes it to the listener
 * on the calling thread. The listeners append to plain vectors without a lock, which holds because
 * delivery happens on the thread that also reads them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/temp_folder.h"

namespace {

using engine::LogType;

// One delivered line, with the thread that the listener ran on rather than the one that wrote it.
struct Line {
  std::string message;
  std::thread::id thread;
};

// A log over a dispatcher of the test's own; RunPending plays the frame.
class MainThreadLogTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.SetDispatcher(&dispatcher_); }
  // The log was given only the dispatcher's address, so it is detached before either member is
  // destroyed.
  void TearDown() override { log_.SetDispatcher(nullptr); }

  // The listener keeps a reference to the vector, which must outlive every later delivery. The
  // returned id is what RemoveListener takes.
  int Subscribe(std::vector<Line>& into) {
    return log_.AddMainThreadListener([&into](LogType, const std::string& message, const std::string&) {
      into.push_back({message, std::this_thread::get_id()});
    });
  }

  engine::MainThreadDispatcher dispatcher_;
  engine::Logger log_;
};

TEST_F(MainThreadLogTest, WorkerLinesReachTheListenerOnTheMainThreadInTheOrderWritten) {
  std::vector<Line> seen;
  Subscribe(seen);
  log_.Log("main before");
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i) log_.Log("worker " + std::to_string(i));
  });
  // The join puts every worker line before "main after", so the order is fixed: one line, then
  // 200, then one more, 202 in all.
  worker.join();
  log_.Warning("main after");
  EXPECT_TRUE(seen.empty()) << "nothing is delivered before the main thread runs its queue";

  dispatcher_.RunPending();
  ASSERT_EQ(seen.size(), 202u);
  EXPECT_EQ(seen.front().message, "main before");
  for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[1 + i].message, "worker " + std::to_string(i));
  EXPECT_EQ(seen.back().message, "main after");
  for (const Line& line : seen) EXPECT_EQ(line.thread, std::this_thread::get_id());
}

TEST_F(MainThreadLogTest, ManyWritersKeepEachWritersOrderBesideTheImmediateListeners) {
  std::vector<Line> queued;
  Subscribe(queued);
  // Atomic because this listener counts lines while four threads write, unlike the queued one,
  // which runs only in RunPending.
  std::atomic<int> immediate{0};
  log_.AddListener([&](LogType, const std::string&, const std::string&) { ++immediate; });

  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < 100; ++i) log_.Log(std::to_string(w) + " " + std::to_string(i));
    });
  // The main thread drains while the workers write.
  std::size_t drained = 0;
  while (drained < 400) {
    dispatcher_.RunPending();
    drained = queued.size();
    std::this_thread::yield();
  }
  for (auto& t : workers) t.join();
  dispatcher_.RunPending();

  EXPECT_EQ(immediate.load(), 400);
  ASSERT_EQ(queued.size(), 400u);
  // Holds the next number expected from each writer. Lines of different writers may mix freely: "0
  // 0", "1 0", "0 1" passes, while "0 1" ahead of "0 0" fails.
  std::vector<int> next(4, 0);
  for (const Line& line : queued) {
    // The first character is the whole writer number, which works only while there are at most ten
    // writers.
    const int w = line.message[0] - '0';
    EXPECT_EQ(line.message, std::to_string(w) + " " + std::to_string(next[w])) << "out of order";
    ++next[w];
  }
}

TEST_F(MainThreadLogTest, RemovedListenersGetNothingQueuedAndAFailingOneStopsNoOther) {
  std::vector<Line> removed, kept;
  const int id = Subscribe(removed);
  // Subscribed between the other two, so the line reaches the last listener only if delivery goes
  // on after the exception.
  log_.AddMainThreadListener(
      [](LogType, const std::string&, const std::string&) { throw std::runtime_error("listener broke"); });
  Subscribe(kept);
  log_.Error("queued before the removal");
  // The line is already queued at this point, so the removal has to take effect at delivery and
  // not only for lines written later.
  log_.RemoveListener(id);

  ::testing::internal::CaptureStderr();
  dispatcher_.RunPending();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(removed.empty());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].message, "queued before the removal");
  EXPECT_NE(err.find("listener broke"), std::string::npos);
  EXPECT_EQ(dispatcher_.PendingCount(), 0u) << "the failure is not logged back into the queue";
}

TEST(MainThreadLogWithoutDispatcherTest, SubscribingIsRefused) {
  engine::Logger log;
  // Without a dispatcher there is no queue to deliver through, so the call throws instead of
  // accepting a listener that would hear nothing.
  EXPECT_THROW(log.AddMainThreadListener([](LogType, const std::string&, const std::string&) {}), std::logic_error);
}

// The engine's own log is delivered in the next frame; a listener that logs sees its own line a
// frame later instead of recursing.
TEST(EngineMainThreadLogTest, AWorkersLineArrivesInTheNextFrameOnTheMainThread) {
  TempFolder folder;
  engine::EngineOptions options;
  options.gameFolder = folder.path() / "game";
  options.appFolder = folder.path() / "app";
  engine::Engine eng(options);
  std::vector<Line> seen;
  eng.log().AddMainThreadListener([&](LogType, const std::string& message, const std::string&) {
    seen.push_back({message, std::this_thread::get_id()});
    // Written during delivery, so it waits for the second Step: seen holds one line after the
    // first frame and two after the second. The condition keeps "answered" from causing a further
    // answer.
    if (message == "from the worker") eng.log().Log("answered");
  });
  std::thread([&] { eng.log().Log("from the worker"); }).join();

  eng.Step(1.0f / 60.0f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, "from the worker");
  EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
  eng.Step(1.0f / 60.0f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].message, "answered");
}

}  // namespace
