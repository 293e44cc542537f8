/*
 * Checks the debug log queue, which keeps lines newest first but hands them out oldest first, and
 * the text given for service names. SDKDebug::Log stamps each line from the engine clock and puts
 * it in the static ContentSDKDebugging::logQueue, so the first test sets that clock before
 * logging. The capacity test works on a small queue of its own.
 */
#include <string>
#include <vector>

#include "core/sdk_debug.h"
#include "devtools/content_sdk_debugging.h"
#include "engine/clock.h"
#include "engine/engine_fixture.h"

namespace {

using Kestrova::Utils::Debug::SDKDebug;
using Kestrova::Utils::Debug::Console::ContentSDKDebugging;
using Kestrova::Utils::Debug::Console::SDKLog;
using Kestrova::Utils::Debug::Console::SDKLogQueue;

using SDKDebugTest = EngineTest;

TEST_F(SDKDebugTest, LinesGoToTheFrontWithTheLocalTimeAndTheConsoleShowsTheOldestFirst) {
  engine->clock().SetUtcNow(engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 45, engine::DateTime::Kind::Utc));
  // The clock holds UTC and the offset is in ticks: 07:08:09.045 plus two hours gives the expected
  // 09:08:09.045, and the later 1.5 s step gives 09:08:10.545.
  engine->clock().SetLocalOffset(2 * 3600 * engine::DateTime::kTicksPerSecond);
  SDKDebug::Log(SDKDebug::ServiceName::OvikPulse, "first");
  engine->clock().Advance(1.5);
  SDKDebug::Log(SDKDebug::ServiceName::DeepLinking, "second");

  // Snapshot leaves the lines in place, so the drain below still finds both; the drain is what
  // empties the queue.
  const auto lines = ContentSDKDebugging::logQueue.Snapshot();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message, "second");  // newest at index 0
  EXPECT_EQ(lines[0].service_name, SDKDebug::ServiceName::DeepLinking);

  const auto shown = ContentSDKDebugging::logQueue.DrainOldestFirst();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].ConsoleText(), "first\n2024-03-05 09:08:09.045\n");
  EXPECT_EQ(shown[1].ConsoleText(), "second\n2024-03-05 09:08:10.545\n");
  EXPECT_EQ(ContentSDKDebugging::logQueue.size(), 0u);
}

TEST(SDKLogQueueTest, KeepsTheNewestLinesUpToItsCapacity) {
  SDKLogQueue queue(3);
  // Five inserts into three places push out "1" and "2", leaving "3" as the oldest.
  for (int i = 1; i <= 5; ++i) queue.Insert(SDKLog(SDKDebug::ServiceName::OvikAds, std::to_string(i), {}));
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.dropped(), 2u);
  EXPECT_EQ(queue.TakeOldest()->message, "3");
  std::vector<std::string> rest;
  for (const auto& line : queue.DrainOldestFirst()) rest.push_back(line.message);
  EXPECT_EQ(rest, (std::vector<std::string>{"4", "5"}));
  EXPECT_FALSE(queue.TakeOldest().has_value());
  EXPECT_EQ(ContentSDKDebugging::logQueue.capacity(), 1000u);
}

TEST(SDKDebugNamesTest, ServiceNamesAreTheMemberNames) {
  // A value without a member, such as 21, comes out as its decimal number.
  const std::vector<std::pair<SDKDebug::ServiceName, std::string>> cases{
      {SDKDebug::ServiceName::OvikAds, "OvikAds"},         {SDKDebug::ServiceName::StatsTracker, "StatsTracker"},
      {SDKDebug::ServiceName::DeepLinking, "DeepLinking"}, {SDKDebug::ServiceName::OvikPulse, "OvikPulse"},
      {SDKDebug::ServiceName::Adverty, "Adverty"},         {static_cast<SDKDebug::ServiceName>(21), "21"},
  };
  for (const auto& [service, name] : cases) EXPECT_EQ(SDKDebug::ServiceNameText(service), name);
}

}  // namespace
