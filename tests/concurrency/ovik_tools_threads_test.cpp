/*
 * Runs writes and reads of six keys at once, with the cipher on workers and the replies on native
 * threads, and checks that each key keeps its own order. All calls are issued before the first
 * frame; stepping the engine then brings in the callbacks until none is pending.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ovik_tools_fixture.h"
#include "support/frame_polling.h"

namespace {

using Kestrova::Cryptography::AES;

// Cipher work on the worker pool, replies from the library's own threads: every key's operations
// still end in call order with the values written, and other keys go on beside them.
class OvikToolsThreadsTest : public OvikToolsTest {
 protected:
  // The base fixture is set up first, since the two settings here change how its tools and its
  // native class behave.
  void SetUp() override {
    OvikToolsTest::SetUp();
    OvikTools::SetInlineTasksForTests(false);
    for (const char* method : {"getValueAsync", "setValueAsync"})
      Native()->ScriptReply(method, {0, false, false, /*from_native_thread=*/true});
  }
};

TEST_F(OvikToolsThreadsTest, PerKeyOrderHoldsWithWorkerCipherAndNativeThreadReplies) {
  Create();
  constexpr int kKeys = 6;
  constexpr int kWrites = 4;
  std::map<std::string, std::vector<std::string>> events;
  int pending = 0;
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    for (int w = 0; w < kWrites; ++w) {
      const std::string value = key + "-v" + std::to_string(w);
      // Counted before the call, so the callback finds its own operation in the count however
      // early it runs.
      ++pending;
      Tools().SetValueAsync(key, value, [&, key, value](bool ok) {
        events[key].push_back((ok ? "set " : "failed ") + value);
        --pending;
      });
    }
    ++pending;
    Tools().GetValueAsync(key, [&, key](const std::string& v) {
      events[key].push_back("get " + v);
      --pending;
    }, "default");
  }
  ASSERT_TRUE(test_support::PollFrames([&] { return pending == 0; }, [&] { engine->Step(1.0f / 60.0f); }));

  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    std::vector<std::string> expected;
    for (int w = 0; w < kWrites; ++w) expected.push_back("set " + key + "-v" + std::to_string(w));
    // The read was queued after four writes, so for key0 it must give "key0-v3", neither an
    // earlier value nor "default".
    expected.push_back("get " + key + "-v" + std::to_string(kWrites - 1));
    EXPECT_EQ(events[key], expected);
    EXPECT_EQ(OvikTools::PendingOperationCount(key), 0u);
    // The native side holds keys and values encrypted. Looking one up by encrypting it again works
    // only because equal input gives equal output.
    EXPECT_EQ(Native()->StoredValue(AES::Encrypt(key)), AES::Encrypt(key + "-v" + std::to_string(kWrites - 1)));
  }
  Native()->JoinThreads();
}

}  // namespace
