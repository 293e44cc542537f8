#include "engine/native_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bounded_record.h"
#include "platform/echo_native_library.h"

namespace {

using platform::EchoNativeLibrary;
using platform::RecordingNativeClass;

class NativeBridgeTest : public ::testing::Test {
 protected:
  // The registered classes have to be installed before the lookup, which otherwise finds nothing.
  // The fatal assertion here keeps the test body from running with a null library.
  void SetUp() override {
    bridge_.SetLogSink([this](const std::string& line) { log_.push_back(line); });
    bridge_.SetMessageSink([this](const std::string& object, const std::string& method, const std::string& arg) {
      messages_.push_back(object + "." + method + "(" + arg + ")");
    });
    bridge_.InstallRegisteredClasses();
    library_ = bridge_.FindClassAs<EchoNativeLibrary>(EchoNativeLibrary::kClassName);
    ASSERT_NE(library_, nullptr) << "the stand-in registered itself from platform/";
  }

  engine::NativeBridge bridge_;
  std::shared_ptr<EchoNativeLibrary> library_;
  std::vector<std::string> log_;
  std::vector<std::string> messages_;
};

TEST_F(NativeBridgeTest, StaticCallHandsBackAnObjectWhoseTypedInstanceCallsAnswer) {
  auto activity = bridge_.GetStatic<engine::NativeObjectRef>(engine::NativeBridge::kPlayerClass, "currentActivity");
  ASSERT_EQ(activity, bridge_.CurrentActivity());
  auto context = bridge_.Call<engine::NativeObjectRef>(activity, "getApplicationContext");
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->ClassName(), engine::NativeBridge::kContextClass);

  auto instance = bridge_.CallStatic<engine::NativeObjectRef>(EchoNativeLibrary::kClassName, "getInstance", activity);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(bridge_.Call<std::string>(instance, "echo", "hello"), "hello");
  EXPECT_EQ(bridge_.Call<int>(instance, "add", 2, 40), 42);
  // The same method answers for an int and for a 64-bit caller; the type asked for decides the
  // conversion.
  EXPECT_EQ(bridge_.Call<std::int64_t>(instance, "add", 1, 1), 2) << "ints widen to long";

  const auto calls = library_->Calls();
  // The library records its own four calls: getInstance, echo and two adds. The calls for the
  // activity and the context went to other classes and do not count.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "getInstance");
  EXPECT_FALSE(calls[0].on_instance);
  EXPECT_EQ(engine::NativeArg<engine::NativeObjectRef>(calls[0].args, 0), activity);
  // Index 2 is the first add, whose second argument was 40.
  EXPECT_TRUE(calls[2].on_instance);
  EXPECT_EQ(engine::NativeArg<std::int32_t>(calls[2].args, 1), 40);
  EXPECT_TRUE(log_.empty());
}

TEST_F(NativeBridgeTest, UnknownClassOrMethodAnswersTheDefaultWithALogLine) {
  EXPECT_EQ(bridge_.CallStatic<std::string>("com.example.Missing", "getValue", "k", "fallback"), "");
  EXPECT_EQ(bridge_.CallStatic<int>("com.example.Missing", "getCurrentlyUsedMemory"), 0);
  EXPECT_FALSE(bridge_.CallStatic<bool>(EchoNativeLibrary::kClassName, "noSuchMethod"));
  EXPECT_EQ(bridge_.NewObject("com.example.Missing"), nullptr);
  // Each of the four failed requests writes one line, in call order, so index 2 belongs to the
  // missing method on a known class.
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_NE(log_[0].find("com.example.Missing"), std::string::npos);
  EXPECT_NE(log_[2].find("noSuchMethod"), std::string::npos);
}

TEST_F(NativeBridgeTest, ScriptedFailureReachesTheCallerAndACallOnNullFails) {
  library_->ScriptFailure("getInstance", "no activity");
  EXPECT_THROW(bridge_.CallStatic<engine::NativeObjectRef>(EchoNativeLibrary::kClassName, "getInstance"),
               engine::NativeException);
  // A null object is an error that throws, unlike an unknown class or method, which gives a
  // default and a log line.
  EXPECT_THROW(bridge_.Call(nullptr, "init"), engine::NativeException);
}

TEST_F(NativeBridgeTest, ScriptedAnswersAndLateRepliesThroughMessagesToNamedObjects) {
  library_->ScriptAnswer("getFilters", std::vector<std::string>{"kids", "casual"});
  // Held keeps the reaction back until ReleaseHeld runs it, so a test can look at the state
  // between the call and its late reply.
  library_->ScriptReaction(
      "requestInstallReferer",
      [](engine::NativeBridge& bridge, const engine::NativeArgs&) {
        bridge.SendMessage("OvikTools", "OnReceiveNativeEvent", R"({"key":"receivedInstallReferer"})");
      },
      RecordingNativeClass::Timing::Held);

  EXPECT_EQ(bridge_.CallStatic<std::vector<std::string>>(EchoNativeLibrary::kClassName, "getFilters"),
            (std::vector<std::string>{"kids", "casual"}));
  bridge_.CallStatic(EchoNativeLibrary::kClassName, "requestInstallReferer");
  EXPECT_TRUE(messages_.empty()) << "the answer is held back";
  // The return value is the number of reactions that were run.
  EXPECT_EQ(library_->ReleaseHeld(), 1u);
  EXPECT_EQ(messages_, (std::vector<std::string>{R"(OvikTools.OnReceiveNativeEvent({"key":"receivedInstallReferer"}))"}));
  EXPECT_EQ(library_->CallCount("requestInstallReferer"), 1u);
}

TEST_F(NativeBridgeTest, ObjectsOfDataClassesCarryTheirFields) {
  // A plain NativeClass is enough for objects that just hold fields; no subclass is needed.
  bridge_.RegisterClass("com.example.DisplayOptions", std::make_shared<engine::NativeClass>());
  auto options = bridge_.NewObject("com.example.DisplayOptions");
  ASSERT_NE(options, nullptr);
  options->SetField("navigation_enabled", false);
  options->SetField("input_html_tags_enabled", true);
  EXPECT_EQ(engine::FromNativeValue<bool>(options->GetField("input_html_tags_enabled")), true);
  EXPECT_FALSE(options->HasField("other"));
}

TEST_F(NativeBridgeTest, ProxyDispatchesByMethodAndFallsBackForOthers) {
  std::vector<std::string> seen;
  auto proxy = bridge_.CreateProxy("com.example.BrowserListener", [&](const std::string& method, const engine::NativeArgs&) {
    seen.push_back("fallback:" + method);
    return engine::NativeValue{};
  });
  // A handler set for one method name is used in place of the fallback, which still gets the names
  // without one, such as onBrowserClosed.
  proxy->On("onBrowserHttpResponse", [&](const engine::NativeArgs& args) {
    seen.push_back(engine::NativeArg<std::string>(args, 0) + " " + engine::NativeArg<std::string>(args, 1));
    return engine::NativeValue(true);
  });
  EXPECT_EQ(engine::FromNativeValue<bool>(proxy->Invoke("onBrowserHttpResponse", {std::string("https://a/"), std::string("404")})), true);
  proxy->Invoke("onBrowserClosed", {});
  EXPECT_EQ(seen, (std::vector<std::string>{"https://a/ 404", "fallback:onBrowserClosed"}));
  EXPECT_EQ(proxy->InterfaceName(), "com.example.BrowserListener");
}

TEST_F(NativeBridgeTest, ALibraryCalledEveryFrameKeepsOnlyItsLatestCallsButCountsThemAll) {
  // More than twice the guaranteed minimum, so the record must have dropped old calls by the end.
  // Each call carries its index, which shows which ones were kept.
  const std::size_t calls = 3 * engine::kRecordKeepsAtLeast + 5;
  for (std::size_t i = 0; i < calls; ++i)
    bridge_.CallStaticWith(EchoNativeLibrary::kClassName, "tick", {engine::NativeValue(static_cast<std::int32_t>(i))});
  const auto kept = library_->Calls();
  EXPECT_GE(kept.size(), engine::kRecordKeepsAtLeast);
  // The record may grow to twice the minimum before it is cut, so its exact size is not fixed and
  // the test checks a range.
  EXPECT_LE(kept.size(), 2 * engine::kRecordKeepsAtLeast);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back().args.at(0), engine::NativeValue(static_cast<std::int32_t>(calls - 1)))
      << "the newest call is kept";
  // The count is kept apart from the stored calls and is not lowered when old ones are dropped;
  // clearing the calls does set it back to zero.
  EXPECT_EQ(library_->CallCount("tick"), calls);
  library_->ClearCalls();
  EXPECT_EQ(library_->CallCount("tick"), 0u);
}

}  // namespace
