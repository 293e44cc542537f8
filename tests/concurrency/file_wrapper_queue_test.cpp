/*
 * Queues asynchronous file operations on several paths at once and checks which of them are
 * ordered and which run independently. Each test issues its calls without waiting, then stays in
 * RunUntil until the callbacks have changed its local variables, and only then looks at the
 * results. The variables that the callbacks write are plain and unlocked, so the callbacks have to
 * run on the thread that waits.
 */
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "support/file_wrapper_fixture.h"
#include "core/file_operation_queue.h"

namespace {

using Kestrova::FileTaskCode;
using Kestrova::FileWrapper;

TEST_F(FileWrapperTest, OperationsOfOnePathKeepTheirOrderWhileManyPathsRunTogether) {
  constexpr int kPaths = 6;
  constexpr int kPerPath = 40;
  std::vector<std::vector<int>> callbacks(kPaths);
  std::vector<std::string> reads(kPaths);
  int reads_done = 0;
  // Round i queues one operation on each of the six paths before round i + 1 begins, so two
  // operations of one path are never neighbours in call order. Round 0 writes and the later rounds
  // append, so every append depends on the ones before it.
  for (int i = 0; i < kPerPath; ++i) {
    for (int p = 0; p < kPaths; ++p) {
      const std::string path = PathOf("path" + std::to_string(p) + ".txt");
      if (i == 0) {
        FileWrapper::WriteFileAsync(path, "start;", [&callbacks, p](FileTaskCode) { callbacks[p].push_back(0); });
      } else {
        FileWrapper::AppendFileAsync(path, std::to_string(i) + ";", [&callbacks, p, i](FileTaskCode code) {
          if (code == FileTaskCode::Success) callbacks[p].push_back(i);
        });
      }
    }
  }
  // Nothing is awaited before the reads are queued: a read sees the whole text only if it runs
  // after the 40 earlier operations of its path.
  for (int p = 0; p < kPaths; ++p)
    FileWrapper::ReadFileAsync(PathOf("path" + std::to_string(p) + ".txt"), [&, p](FileTaskCode, const std::string& text) {
      reads[p] = text;
      ++reads_done;
    });
  ASSERT_TRUE(RunUntil([&] { return reads_done == kPaths; }));

  // The text runs "start;1;2;" up to "39;". An append that fails leaves its number out of
  // callbacks, so the comparison covers success as well as order.
  std::string expected = "start;";
  std::vector<int> expected_order{0};
  for (int i = 1; i < kPerPath; ++i) {
    expected += std::to_string(i) + ";";
    expected_order.push_back(i);
  }
  for (int p = 0; p < kPaths; ++p) {
    EXPECT_EQ(reads[p], expected) << "path " << p;
    EXPECT_EQ(callbacks[p], expected_order) << "path " << p;
  }
  EXPECT_EQ(Kestrova::FileOperationQueue::PendingPaths(), 0u);
}

TEST_F(FileWrapperTest, AWriteOfOnePathDoesNotWaitForAnotherPath) {
  // The write of "slow" is held in the middle until the write of "fast" has begun; were the paths
  // queued behind each other this would never happen.
  std::promise<void> fast_started;
  // The shared future stays ready once set, so the slow write passes even if the fast one began
  // first. If the fast write never begins, the wait gives up after five seconds and the flag stays
  // false instead of the test hanging.
  std::shared_future<void> fast_seen = fast_started.get_future().share();
  std::atomic<bool> slow_saw_fast{false};
  Kestrova::FileOperations::SetMidWriteHookForTests([&](const std::string& temp) {
    if (temp.find("fast") != std::string::npos) fast_started.set_value();
    else slow_saw_fast = fast_seen.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  });
  std::optional<FileTaskCode> slow, fast;
  FileWrapper::WriteFileAsync(PathOf("slow.txt"), "slow", [&](FileTaskCode code) { slow = code; });
  FileWrapper::WriteFileAsync(PathOf("fast.txt"), "fast", [&](FileTaskCode code) { fast = code; });
  ASSERT_TRUE(RunUntil([&] { return slow && fast; }));
  EXPECT_TRUE(slow_saw_fast);
  EXPECT_EQ(slow, FileTaskCode::Success);
  EXPECT_EQ(fast, FileTaskCode::Success);
}

TEST_F(FileWrapperTest, TwoSpellingsOfOneFileAreTwoPathsButNeverShareATemporaryFile) {
  const std::string plain = PathOf("same.txt");
  const std::string dotted = (folder / "." / "same.txt").string();
  int done = 0;
  for (int i = 0; i < 20; ++i) {
    FileWrapper::WriteFileAsync(plain, "plain", [&](FileTaskCode code) { done += code == FileTaskCode::Success; });
    FileWrapper::WriteFileAsync(dotted, "dotted", [&](FileTaskCode code) { done += code == FileTaskCode::Success; });
  }
  // Only successes are counted, so 40 is reached when both writes of all 20 rounds have succeeded.
  ASSERT_TRUE(RunUntil([&] { return done == 40; }));
  const std::string text = ReadText(plain);
  EXPECT_TRUE(text == "plain" || text == "dotted") << text;  // one whole text, never a mix
  // A temporary file left behind would be counted as a second entry of the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

}  // namespace
