/*
 * Eight writers push numbered lines into one bounded queue while a reader takes the oldest, and
 * the counts are compared after the joins. Each of the 4000 lines must then be queued, dropped or
 * taken, and the queued ones must keep their writer's order.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/sdk_debug.h"
#include "devtools/console/sdk_log_queue.h"

namespace {

using Kestrova::Utils::Debug::SDKDebug;
using Kestrova::Utils::Debug::Console::SDKLog;
using Kestrova::Utils::Debug::Console::SDKLogQueue;

TEST(SDKLogQueueThreadsTest, ManyWritersLoseNoLineUnaccountedAndKeepEachWritersOrder) {
  constexpr int kThreads = 8;
  constexpr int kLines = 500;
  SDKLogQueue queue(1000);
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&queue, t] {
      for (int i = 0; i < kLines; ++i)
        queue.Insert(SDKLog(SDKDebug::ServiceName::OvikAds, std::to_string(t) + ":" + std::to_string(i), {}));
    });
  std::size_t taken = 0;
  // Only this thread writes the plain counter taken, and the test reads it after the join, so it
  // needs no atomic.
  std::thread reader([&queue, &taken] {
    for (int i = 0; i < 200; ++i) taken += queue.TakeOldest().has_value();
  });
  for (auto& w : writers) w.join();
  reader.join();

  // The reader may take its lines before the queue is full or after (then nothing refills it).
  EXPECT_LE(queue.size(), 1000u);
  EXPECT_GE(queue.size(), 1000u - taken);
  EXPECT_EQ(queue.size() + queue.dropped() + taken, static_cast<std::size_t>(kThreads * kLines));
  std::vector<int> last(kThreads, -1);
  for (const auto& line : queue.DrainOldestFirst()) {
    const int t = std::stoi(line.message.substr(0, line.message.find(':')));
    const int i = std::stoi(line.message.substr(line.message.find(':') + 1));
    EXPECT_GT(i, last[t]) << line.message;
    last[t] = i;
  }
}

}  // namespace
