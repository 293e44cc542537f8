/*
 * Checks how a Logger hands messages to its listeners: type, text and stack trace, removal by the
 * id from AddListener, calls back into the logger, several writing threads, and the echo to
 * stderr. Each test builds its own Logger, so listeners do not carry over.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Seen {
  LogType type;
  std::string message;
  std::string stackTrace;
};

TEST(LoggerTest, ListenersGetEveryMessageUntilRemoved) {
  Logger log;
  std::vector<Seen> a, b;
  int idA = log.AddListener([&](LogType t, const std::string& m, const std::string& s) {
    a.push_back({t, m, s});
  });
  log.AddListener([&](LogType t, const std::string& m, const std::string& s) { b.push_back({t, m, s}); });
  log.Log("one");
  log.Warning("two");
  log.Error("three");
  log.Exception("four", "at Foo()");
  // Only the first listener stops here, so the fifth message separates the counts: four in a, five
  // in b.
  log.RemoveListener(idA);
  log.RemoveListener(12345);  // unknown: ignored
  log.Write(LogType::Assert, "five");

  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(a[1].type, LogType::Warning);
  EXPECT_EQ(a[1].message, "two");
  EXPECT_EQ(a[2].type, LogType::Error);
  EXPECT_EQ(a[3].type, LogType::Exception);
  EXPECT_EQ(a[3].stackTrace, "at Foo()");
  EXPECT_EQ(b[4].type, LogType::Assert);
}

TEST(LoggerTest, ListenerMayRemoveItselfAndLogWhileCalled) {
  Logger log;
  int calls = 0;
  // Declared ahead of the lambda, which captures it by reference: the id is known only once
  // AddListener returns, and the callback reads it later, at the first message.
  int id = 0;
  id = log.AddListener([&](LogType, const std::string& m, const std::string&) {
    ++calls;
    log.RemoveListener(id);
    log.Log("from inside " + m);  // no deadlock; this listener is gone already
  });
  log.Log("first");
  log.Log("second");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.listenerCount(), 0u);
}

TEST(LoggerTest, WorkerMessagesReachListenersOnTheWritingThread) {
  Logger log;
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  std::atomic<int> count{0};
  log.AddListener([&](LogType, const std::string&, const std::string&) {
    ++count;
    // The counter is atomic, but the vector needs the lock because several threads log at once.
    std::lock_guard lock(mutex);
    threads.push_back(std::this_thread::get_id());
  });
  std::vector<std::thread> workers;
  std::vector<std::thread::id> ids;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&] {
      for (int i = 0; i < 100; ++i) log.Log("w");
    });
    // Ids are collected before the join, since a joined std::thread reports an empty id.
    ids.push_back(workers.back().get_id());
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(count.load(), 400);
  for (const auto& id : threads) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
}

TEST(LoggerTest, EchoWritesOneLinePerMessageToStderr) {
  Logger log(true);
  ::testing::internal::CaptureStderr();
  log.Warning("careful");
  log.SetEchoToStderr(false);
  log.Log("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Warning] careful\n");
}

}  // namespace
}  // namespace engine
