/*
 * Drives the start of the ad quality SDK as a step in loading the application configuration.
 * InitData leaves the state short of loaded until the SDK answers or five seconds pass, and goes
 * straight on when there is no key. The SDK records its calls and plays a scripted answer, which
 * can be held until a chosen frame or come from another thread. State changes are collected in a
 * list, so one transition can be told from two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_fixture.h"
#include "core/config/app_config_data.h"
#include "engine/native_object.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::SoomlaWrapper;
using platform::AdQualitySdk;
using Timing = platform::RecordingNativeClass::Timing;

// Applies a configuration the way the loader does, then steps frames of 0.25 s.
class SoomlaWrapperTest : public ConfigTest {
 protected:
  // Each call adds another listener, so a second Apply in the same run would record each change
  // twice; tests that apply again call RestartRun first. The ASSERT returns only from this helper,
  // not from the test that called it.
  void Apply(const std::string& key) {
    states.clear();
    AppConfig::OnStateChanged.Add([this](int s) { states.push_back(s); });
    ASSERT_TRUE(AppConfig::InitData(Document("app", key)));
  }
  bool Loaded() const { return AppConfig::state() == AppConfig::STATE_LOADED; }
  // The start options travel as a native object in the second argument of initialize. The result
  // is null when the SDK was not started, so fields may be read only after a start.
  engine::NativeObjectRef StartRecord() {
    const auto calls = Sdk()->CallsTo("initialize");
    return calls.empty() ? nullptr : engine::NativeArg<engine::NativeObjectRef>(calls[0].args, 1);
  }
  std::vector<int> states;
};

TEST_F(SoomlaWrapperTest, WithoutAKeyTheConfigurationIsLoadedInTheSameCall) {
  Apply("");
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(states, std::vector<int>{AppConfig::STATE_LOADED});
  EXPECT_FALSE(SoomlaWrapper::is_initialized());
  EXPECT_EQ(Sdk()->CallCount("initialize"), 0u);
  EXPECT_EQ(CountLogged("SoomlaWrapper:Init Soomla app key is null or empty"), 1);
  EXPECT_FALSE(AppConfig::initializing_app_config_data) << "loaded like every other way";
  ASSERT_TRUE(AppConfig::InitData(Document("later", ""))) << "a later text of the run is applied";
  ASSERT_TRUE(AppConfig::info);
  EXPECT_EQ(AppConfig::info->title, "later");
}

TEST_F(SoomlaWrapperTest, TheSdkStartsOnceWithConsentOffAndTheStoredUserId) {
  Sdk()->Script(AdQualitySdk::Behaviour::StaySilent);
  Apply("adq-key");
  // The order is part of the check: consent has to be set before initialize runs.
  const auto calls = Sdk()->Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "setUserConsent");
  EXPECT_EQ(engine::NativeArg<bool>(calls[0].args, 0), false);
  EXPECT_EQ(calls[1].method, "initialize");
  EXPECT_EQ(engine::NativeArg<std::string>(calls[1].args, 0), "adq-key");
  const auto record = StartRecord();
  ASSERT_NE(record, nullptr);
  const std::string uid = engine::FromNativeValue<std::string>(record->GetField("userId"));
  EXPECT_EQ(uid.size(), 10u);
  // npos means that no character outside UID_CHARACTERS was found. The same id must also be in the
  // saved data, since the next run reads it from there.
  EXPECT_EQ(uid.find_first_not_of(SoomlaWrapper::UID_CHARACTERS), std::string::npos);
  EXPECT_EQ(Kestrova::SavedData::GetString("soomla_uid", ""), uid);
  EXPECT_TRUE(engine::FromNativeValue<bool>(record->GetField("coppa"))) << "a child by default";
  EXPECT_FALSE(engine::FromNativeValue<bool>(record->GetField("testMode")));
  EXPECT_EQ(engine::FromNativeValue<std::string>(record->GetField("deviceIdType")), "NONE");

  // A second run gives the same id; a player over the age limit is not flagged.
  Kestrova::SavedData::Save();
  // Saved data outlives the restart, so the new run has to find the id written by the first one
  // instead of drawing another.
  RestartRun();
  Kestrova::SavedData::SetInt("age_over_kids_protection_limit", 1);
  Sdk()->Script(AdQualitySdk::Behaviour::StaySilent);
  Apply("adq-key");
  EXPECT_EQ(engine::FromNativeValue<std::string>(StartRecord()->GetField("userId")), uid);
  EXPECT_FALSE(engine::FromNativeValue<bool>(StartRecord()->GetField("coppa")));
  // Later configurations of the run start nothing again.
  AppConfig::initializing_app_config_data = false;
  // The silent SDK never finished the load, so the flag is cleared by hand to let this second text
  // through. The start count must still be one.
  ASSERT_TRUE(AppConfig::InitData(Document("again", "adq-key")));
  EXPECT_EQ(Sdk()->CallCount("initialize"), 1u);
}

TEST_F(SoomlaWrapperTest, TheSdkAnswerOrTheFiveSecondTimeOutDeclaresTheConfigurationLoadedOnce) {
  struct Case {
    const char* name;
    AdQualitySdk::Behaviour behaviour;
    int answer_frame;  // the frame after which the SDK's held answer is released; -1: never
    int loaded_frame;  // the first frame after which the state reads loaded
  };
  // A released answer takes effect one frame later: released after frame 4, it makes frame 5 the
  // first loaded one. Silence ends with the time-out, and 5 s in steps of 0.25 s is frame 20.
  for (const Case& c : {Case{"success after 1 s", AdQualitySdk::Behaviour::Succeed, 4, 5},
                        Case{"failure after 2 s", AdQualitySdk::Behaviour::Fail, 8, 9},
                        Case{"silence", AdQualitySdk::Behaviour::StaySilent, -1, 20}}) {
    SCOPED_TRACE(c.name);
    RestartRun();
    Sdk()->ClearCalls();
    Sdk()->Script(c.behaviour, Timing::Held);
    Apply("adq-key");
    int loaded_frame = -1;
    // 28 frames are 7 s, so in the first two cases the time-out moment also passes after the
    // answer and must not declare the configuration loaded again.
    for (int frame = 1; frame <= 28; ++frame) {
      Step(0.25f);
      if (frame == c.answer_frame) Sdk()->ReleaseHeld();
      if (Loaded() && loaded_frame < 0) loaded_frame = frame;
    }
    // Whatever the SDK still holds is let go after the state is already loaded, with one more
    // frame to handle it; the list must keep its single entry.
    Sdk()->ReleaseHeld();
    Step();
    EXPECT_EQ(loaded_frame, c.loaded_frame);
    EXPECT_EQ(states, std::vector<int>{AppConfig::STATE_LOADED});
    EXPECT_FALSE(AppConfig::initializing_app_config_data);
  }
  EXPECT_EQ(CountLogged("Ad Quality Sdk Init Failed: INIT_FAILED, error: invalid app key"), 1);
}

TEST_F(SoomlaWrapperTest, AnAnswerFromTheSdksOwnThreadReachesTheStateOnTheMainThread) {
  Sdk()->Script(AdQualitySdk::Behaviour::Succeed, Timing::OtherThread);
  const auto main_thread = std::this_thread::get_id();
  std::thread::id changed_on;
  AppConfig::OnStateChanged.Add([&](int) { changed_on = std::this_thread::get_id(); });
  ASSERT_TRUE(AppConfig::InitData(Document("app", "adq-key")));
  // Waiting for the SDK's thread removes the race from the next check: the answer has been given,
  // yet the state may change only when the main thread steps a frame.
  Sdk()->JoinThreads();
  EXPECT_FALSE(Loaded()) << "not before the next frame";
  Step();
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(changed_on, main_thread);
}

TEST_F(SoomlaWrapperTest, MarkLoadedLeavesEveryOtherStateAlone) {
  AppConfig::SetState(AppConfig::STATE_FAILED);
  AppConfig::initializing_app_config_data = true;
  // Called directly, as if the time had run out after the configuration had already failed.
  // Neither the state nor the flag may change then.
  SoomlaWrapper::TimeOut();
  EXPECT_EQ(AppConfig::state(), AppConfig::STATE_FAILED);
  EXPECT_TRUE(AppConfig::initializing_app_config_data);
}

}  // namespace
