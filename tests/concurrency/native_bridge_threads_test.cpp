/*
 * Checks how calls that come back from native threads reach the main thread, with an echo library
 * in place of the platform's classes. Messages sent to a named object are queued by the bridge and
 * arrive at the sink in RunPending. A proxy is different: its handler runs directly on the native
 * thread and has to post to the dispatcher itself. A test therefore calls into the library, then
 * drains the dispatcher and reads what was collected.
 */
#include "engine/native_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/echo_native_library.h"
#include "support/frame_polling.h"

namespace {

using platform::EchoNativeLibrary;

class NativeBridgeThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = std::make_shared<EchoNativeLibrary>();
    bridge_.RegisterClass(EchoNativeLibrary::kClassName, library_);
    // Both vectors grow together, so index i names the same message in each. They have no lock and
    // rely on the sink being called from RunPending.
    bridge_.SetMessageSink([this](const std::string& object, const std::string& method, const std::string& arg) {
      messages_.push_back({object, method, arg});
      message_threads_.push_back(std::this_thread::get_id());
    });
  }

  // Native threads may still be using the bridge, so they are joined before the members are
  // destroyed.
  void TearDown() override { library_->JoinThreads(); }

  engine::MainThreadDispatcher dispatcher_;
  // Takes the dispatcher's address, so it is declared after the dispatcher and destroyed before
  // it.
  engine::NativeBridge bridge_{&dispatcher_};
  std::shared_ptr<EchoNativeLibrary> library_;
  std::vector<std::vector<std::string>> messages_;
  std::vector<std::thread::id> message_threads_;
};

TEST_F(NativeBridgeThreadsTest, MessageSentFromANativeThreadReachesTheNamedObjectOnTheMainThread) {
  auto instance = bridge_.CallStatic<engine::NativeObjectRef>(EchoNativeLibrary::kClassName, "getInstance",
                                                              bridge_.CurrentActivity());
  // The name has to be set before the ping, since the reply is addressed to the object named here.
  bridge_.Call(instance, "setEventObjectName", "Echo Receiver");
  bridge_.Call(instance, "ping");
  library_->JoinThreads();  // the native thread has sent; nothing is delivered before the frame
  EXPECT_TRUE(messages_.empty());

  dispatcher_.RunPending();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], (std::vector<std::string>{"Echo Receiver", "OnNativeEvent", "pong"}));
  EXPECT_EQ(message_threads_[0], std::this_thread::get_id());
}

TEST_F(NativeBridgeThreadsTest, ProxyIsCalledBackOnTheNativeThreadAndHandsItsWorkToTheMainThread) {
  const auto main_thread = std::this_thread::get_id();
  std::thread::id callback_thread;
  std::vector<std::string> handled_on_main;
  auto proxy = bridge_.CreateProxy("com.kestrova.standin.EchoListener");
  proxy->On("onEvent", [&](const engine::NativeArgs& args) {
    callback_thread = std::this_thread::get_id();
    // The text is copied out on the native thread and captured by value, so the posted callback
    // does not depend on args, which is only a reference within this call.
    const std::string text = engine::NativeArg<std::string>(args, 0);
    dispatcher_.Post([&handled_on_main, text] { handled_on_main.push_back(text); });
    return engine::NativeValue{};
  });
  auto instance = bridge_.CallStatic<engine::NativeObjectRef>(EchoNativeLibrary::kClassName, "getInstance",
                                                              bridge_.CurrentActivity());
  bridge_.Call(instance, "setListener", proxy);
  bridge_.Call(instance, "notifyListener", "closed");

  // The handler's work becomes visible only when the dispatcher runs, so each polled frame also
  // drains the queue.
  ASSERT_TRUE(test_support::PollFrames([&] { return !handled_on_main.empty(); }, [&] { dispatcher_.RunPending(); }));
  library_->JoinThreads();
  EXPECT_NE(callback_thread, main_thread);
  EXPECT_EQ(handled_on_main, (std::vector<std::string>{"closed"}));
}

TEST_F(NativeBridgeThreadsTest, ScriptedReactionFromAnotherThreadWhileTheMainThreadKeepsCalling) {
  // The reaction runs on a thread of its own and sends 20 messages, while the loop below goes on
  // calling the same library from the main thread.
  library_->ScriptReaction(
      "requestDeviceId",
      [](engine::NativeBridge& bridge, const engine::NativeArgs&) {
        for (int i = 0; i < 20; ++i) bridge.SendMessage("Tools", "OnReceiveNativeEvent", std::to_string(i));
      },
      platform::RecordingNativeClass::Timing::OtherThread);
  bridge_.CallStatic(EchoNativeLibrary::kClassName, "requestDeviceId");
  for (int i = 0; i < 20; ++i) bridge_.CallStatic<engine::NativeObjectRef>(EchoNativeLibrary::kClassName, "getInstance");
  ASSERT_TRUE(test_support::PollFrames([&] { return messages_.size() == 20; }, [&] { dispatcher_.RunPending(); }));
  // All 20 messages come from one thread, so they must arrive in the order sent, "0" to "19".
  for (std::size_t i = 0; i < messages_.size(); ++i) EXPECT_EQ(messages_[i][2], std::to_string(i));
  EXPECT_EQ(library_->CallCount("getInstance"), 20u);
}

}  // namespace
