/*
 * Drives the game's main object through whole engine runs: scene load, frames, pause, quit and
 * restart. The fixture writes small scenes and an embedded configuration, then each test loads a
 * scene, and the main object sets up the static services, whose state, log lines and stored data
 * are checked. Probes placed in the scenes or registered with a service record what happened at a
 * given moment, which a check after the frame could not see. Much of the state is static, so
 * several tests first set a value or take a baseline to prove a change.
 */
#include "core/kestrova.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/ads_per_minute_tracker.h"
#include "ads/ovik_pulse_listener.h"
#include "ads/soomla_wrapper.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/consent_package.h"
#include "core/core_fixture.h"
#include "core/load_time_registration.h"
#include "core/privacy_settings.h"
#include "core/sfbx/sfbx_wrapper.h"
#include "devtools/console/content_sdk_debugging.h"
#include "devtools/performance/fps_tracker_controller.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/game_settings.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::FPSTrackerController;
using Kestrova::SavedData;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::AdsPerMinuteTracker;
using MainObject = Kestrova::Kestrova;

// Counts its enabled and disabled hooks, and what the scene holds when it is created.
class MainObjectProbe : public engine::Component {
  ENGINE_CLASS(MainObjectProbe, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<MainObjectProbe>&) {}
  int enabled_calls = 0;
  int disabled_calls = 0;
  std::size_t main_objects_at_create = 0;
  // Stays -1 until OnCreate has run.
  std::int64_t frame_at_create = -1;

 protected:
  // Counts the main objects at the very moment of creation. A count taken after the frame could
  // not tell when a duplicate went away.
  void OnCreate() override {
    main_objects_at_create = engine::Engine::Current().FindComponentsOfType<MainObject>(true).size();
    frame_at_create = engine::Engine::Current().time().frameCount;
  }
  void OnEnabled() override { ++enabled_calls; }
  void OnDisabled() override { ++disabled_calls; }
};
// The scenes below name the probe as a component type in their JSON, which works only for
// registered components.
ENGINE_REGISTER_COMPONENT(MainObjectProbe);

// Records the pause flags it is given.
class PauseRecordingService : public Kestrova::Ads::AdService {
 public:
  PauseRecordingService() : AdService(99, "pause-recorder") {}
  // Keeps the whole sequence, so a missing, repeated or swapped notification shows.
  void OnApplicationPause(bool paused) override { flags.push_back(paused); }
  std::vector<bool> flags;
};

// Checks, inside the frame-rate step, what the earlier steps of the same frame did.
class OrderProbe : public Kestrova::IFPSTrackerListener {
 public:
  // Agrees at all times, so that Track is not held back by the listener itself.
  bool CanSendEvent() override { return true; }
  // `snapshot` must be set before the step that reaches Track: calling an empty std::function
  // throws.
  void Track(int, int, int) override { during_track = snapshot(); }
  std::function<std::vector<bool>()> snapshot;
  std::vector<bool> during_track;
};

// The overlay child carries a probe, so the probe's hook counters tell how often the overlay was
// really shown or hidden.
constexpr const char* kMainObject = R"({"name": "Kestrova", "components": [{"type": "Kestrova"}],
   "children": [{"name": "AdOverlay", "components": [{"type": "MainObjectProbe"}]}]})";

class KestrovaTest : public CoreTest {
 protected:
  // Scene 0 holds the main object alone. Scene 1 holds a second copy of it, followed by an object
  // with a probe, and the embedded configuration serves as the fallback when the configuration
  // requests fail.
  void SetUp() override {
    CoreTest::SetUp();
    StartRun();
    WriteScene("Intro", std::string("[") + kMainObject + "]");
    // The order matters: the copy of the main object stands before "Probe", so the probe can see
    // on its creation whether the copy is already gone.
    WriteScene("Map", std::string("[") + kMainObject + R"(, {"name": "Probe", "components": [{"type": "MainObjectProbe"}]}])");
    game.Write("game/resources/app_config.android.json",
               R"({"info": {"bundle_id": "embedded", "production_app_id": "2001", "country": "DE"},
                   "ads": [], "ad_networks": [], "settings": {"soomla_app_key": ""}})");
  }
  // Everything that has to be done before the first scene of a run. It is called again after
  // RestartApp, since the new engine needs the same identifier and overrides.
  void StartRun() {
    engine->application().identifier = "com.kestrova.app.test.free";
    // Both configuration addresses point at the local machine, so the requests do not leave it and
    // the embedded configuration is used once they fail.
    engine->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
    engine->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
    Kestrova::LoadTimeRegistration::Run();
  }
  // Gives the position of the first log line containing `part`, or npos if there is none. The lock
  // is needed because the list of lines is shared with other threads.
  std::size_t IndexOf(const std::string& part) {
    std::lock_guard<std::mutex> lock(allMutex);
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].find(part) != std::string::npos) return i;
    return std::string::npos;
  }
  // Gives null when there is no overlay, so that a test can assert on it before use.
  MainObjectProbe* OverlayProbe() {
    auto* overlay = MainObject::adOverlay.get();
    return overlay ? overlay->GetComponent<MainObjectProbe>() : nullptr;
  }
  // Saves finish in the background, so the pending ones are awaited first; otherwise the previous
  // contents could be read. A missing file gives an empty text.
  std::string SavedFile() {
    SavedData::WaitForPendingSaves();
    std::ifstream in(std::filesystem::path(engine->application().persistentDataPath) / "saved_data.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(KestrovaTest, FirstLineThenServicesInitialisedInOrder) {
  // A value other than the expected one, so that 0 after the load proves the counter was reset.
  FPSTrackerController::total_frames = 99;
  // The index that the next logged line will get, used to show that the bundle line is the very
  // first one of the load.
  const std::size_t before = all.size();
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  ASSERT_TRUE(MainObject::instance);

  ASSERT_GT(all.size(), before);
  EXPECT_EQ(all[before], "Bundle ID: com.kestrova.app.test.free, platform: Android, package version: 2021-02-25");
  const std::size_t saved_data = IndexOf("SavedData doesn't exist, creating new.");
  const std::size_t config = IndexOf("Bundle ID postfix: .free");
  const std::size_t tracker = IndexOf("User first run, AdsPerMinuteTracker will be enabled.");
  // npos is the largest index and would pass the "less than" checks. Ruling it out for the last
  // line of the chain is enough: the lines before it must then have been found too.
  ASSERT_NE(tracker, std::string::npos);
  EXPECT_LT(before, saved_data);
  EXPECT_LT(saved_data, config);
  EXPECT_LT(config, tracker);
  EXPECT_EQ(Kestrova::ABTesting::state(), Kestrova::ABTesting::STATE_INITIALIZING);  // waits for the config
  EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG);
  EXPECT_TRUE(AdsPerMinuteTracker::IsEnabled());
  EXPECT_EQ(FPSTrackerController::total_frames, 0);
  EXPECT_EQ(Kestrova::Utils::Debug::Console::ContentSDKDebugging::activated_debug_services,
            std::vector{Kestrova::Utils::Debug::SDKDebug::ServiceName::StatsTracker});
  ASSERT_TRUE(MainObject::adOverlay);
  // The overlay exists but is hidden, although the scene text does not say so.
  EXPECT_FALSE(MainObject::adOverlay->activeSelf());
}

TEST_F(KestrovaTest, SecondSceneCopyIsGoneInTheFrameItWasCreated) {
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  // Kept from before the second load, to show that the survivor is the original and not the copy
  // from the map.
  const auto first = MainObject::instance;
  Frames(2);
  engine->scenes().LoadScene(1);
  Frames(2);

  EXPECT_EQ(MainObject::instance.get(), first.get());
  EXPECT_EQ(engine->FindComponentsOfType<MainObject>(true).size(), 1u);
  EXPECT_EQ(engine->FindComponentsOfType<MainObjectProbe>(true).size(), 2u);  // the survivor's overlay and the map's probe
  auto* map_probe = engine::Object::Find("Probe")->GetComponent<MainObjectProbe>();
  EXPECT_EQ(map_probe->main_objects_at_create, 1u);  // the copy went before the next object of its scene was created
  // Each of these counts would be 2 if the copy had run its set-up before it was removed; the
  // session number would have gone up as well.
  EXPECT_EQ(CountLogged("Bundle ID: "), 1);
  EXPECT_EQ(CountLogged("SavedData doesn't exist, creating new."), 1);
  EXPECT_EQ(SavedData::session_num, 1);
  EXPECT_EQ(Kestrova::Utils::Debug::Console::ContentSDKDebugging::activated_debug_services.size(), 1u);
}

TEST_F(KestrovaTest, PerFrameOrderIsSavedDataConfigAdsTrackerFrameRateThenOverlay) {
  // The configuration becomes loaded in the same frame in which the orchestrator leaves its loading
  // state only if the configuration is stepped first.
  std::int64_t config_loaded_frame = -1, ads_left_loading_frame = -1;
  AppConfig::OnStateChanged.Add([&](int state) {
    if (state == AppConfig::STATE_LOADED) config_loaded_frame = engine->time().frameCount;
  });
  AdServices::OnStateChange.Add([&](int state) {
    // Only the first departure is kept; later state changes must not overwrite the frame number.
    if (state != AdServices::STATE_LOADING_CONFIG && ads_left_loading_frame < 0)
      ads_left_loading_frame = engine->time().frameCount;
  });
  // The order of the steps alone: the consent blocker would hold the set-up back by a frame.
  AdServices::initBlockers.clear();
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  // The configuration requests need real time to fail, hence the short sleep beside the simulated
  // 0.25 s. The bound of 2000 rounds ends the loop if the state never changes.
  for (int i = 0; i < 2000 && ads_left_loading_frame < 0; ++i) {
    engine->Step(0.25f);
    engine->clock().Advance(0.25f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(config_loaded_frame, 0);
  // With the steps in the opposite order, the orchestrator would still see an unloaded
  // configuration in that frame and leave its loading state one frame later.
  EXPECT_EQ(ads_left_loading_frame, config_loaded_frame);
  EXPECT_GE(CountLogged("Config loaded from: embedded"), 1);

  // One frame crosses 30 minutes of play and a minute of frame counting while an ad shows: inside
  // the frame-rate step the play time has grown, the tracker has sent its mark, the overlay is not
  // shown yet; after the frame it is.
  auto probe = std::make_shared<OrderProbe>();
  // Looks at the three effects in the order of the steps: play time, tracker mark, overlay. It
  // runs inside the frame-rate step, so a true value belongs to an earlier step and a false one to
  // a later step.
  probe->snapshot = [this] {
    return std::vector<bool>{SavedData::total_play_time >= 1800.0,
                             !Analytics()->EventsNamed("ads_in_30_mins").empty(),
                             MainObject::adOverlay->activeSelf()};
  };
  FPSTrackerController::fps_tracker.reset();  // the event service's, registered at load time
  FPSTrackerController::SetFpsTracker(probe);
  // A step of 0.25 s takes the play time from 1799.875 to 1800.125 and the frame-rate time from
  // 59.875 to 60.125, so both marks are crossed in the same frame. These fractions are exact in
  // binary, so rounding plays no part.
  SavedData::total_play_time = 1800.0 - 0.125;
  FPSTrackerController::total_time = 60.0 - 0.125;
  // Changing the state does not touch the overlay by itself; the overlay follows in the next step.
  AdServices::SetState(AdServices::STATE_SHOWING_AD);
  engine->Step(0.25f);
  EXPECT_EQ(probe->during_track, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(MainObject::adOverlay->activeSelf());
}

TEST_F(KestrovaTest, OverlayFollowsTheShowingStateAndIsLeftAloneWhenUnchanged) {
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  Frames(1);
  auto* probe = OverlayProbe();
  ASSERT_NE(probe, nullptr);
  // Loading the scene may already have run the hooks, so the checks below count from here and not
  // from zero.
  const int enabled = probe->enabled_calls, disabled = probe->disabled_calls;

  AdServices::SetState(AdServices::STATE_SHOWING_AD);
  Frames(1);
  EXPECT_TRUE(MainObject::adOverlay->activeSelf());
  // Three more frames in the same state must not activate the overlay again: the counter has grown
  // by one, not by four.
  Frames(3);
  EXPECT_EQ(probe->enabled_calls, enabled + 1);

  AdServices::SetState(AdServices::STATE_ENABLED);
  Frames(1);
  EXPECT_FALSE(MainObject::adOverlay->activeSelf());
  Frames(3);
  EXPECT_EQ(probe->disabled_calls, disabled + 1);
  EXPECT_EQ(probe->enabled_calls, enabled + 1);

  MainObject::SetOverlay(false);  // already hidden: untouched
  EXPECT_EQ(probe->disabled_calls, disabled + 1);
}

TEST_F(KestrovaTest, WithoutOverlayChildEverythingElseRuns) {
  WriteScene("Bare", R"([{"name": "Kestrova", "components": [{"type": "Kestrova"}], "children": [{"name": "Other"}]}])");
  ASSERT_TRUE(engine->scenes().LoadScene("Bare"));
  EXPECT_FALSE(MainObject::adOverlay);
  AdServices::SetState(AdServices::STATE_SHOWING_AD);
  Frames(2);
  // A child with another name is not taken for the overlay: it stays active, and no state change
  // hides or shows it.
  EXPECT_TRUE(engine::Object::Find("Kestrova/Other")->activeSelf());
  EXPECT_GT(FPSTrackerController::total_frames, 0);
}

TEST_F(KestrovaTest, PauseAndResumeStoreTheTrackerAndReachEveryConnector) {
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  auto connector = std::make_shared<PauseRecordingService>();
  // Added after the load, so the connector takes part in the pause notifications without having
  // gone through the set-up.
  AdServices::ad_services.push_back(connector);
  Frames(1);

  // The key is removed before each change, so finding the record again proves that this very
  // change stored it. Both pausing and resuming have to store.
  SavedData::DeleteKey("AdsPerMinute");
  engine->SetPaused(true);
  EXPECT_EQ(SavedData::GetJSON("AdsPerMinute", ""), "1|0|0|0|0");
  SavedData::DeleteKey("AdsPerMinute");
  engine->SetPaused(false);
  EXPECT_EQ(SavedData::GetJSON("AdsPerMinute", ""), "1|0|0|0|0");
  EXPECT_EQ(connector->flags, (std::vector<bool>{true, false}));
}

TEST_F(KestrovaTest, QuitStoresTheTrackerBeforeWritingTheStore) {
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  Frames(1);
  // Brings the file up to date first, so that the 77 set next exists nowhere but in memory.
  SavedData::Save();
  AdsPerMinuteTracker::data->lastMinuteTracked = 77;  // changed only in memory
  engine->Quit();
  // 77 is the second part of the record. If the store were written before the tracker had put its
  // record there, the file would still hold the old number.
  EXPECT_NE(SavedFile().find("1|77|0|0|0"), std::string::npos);
}

TEST_F(KestrovaTest, NextRunIsTheSecondSession) {
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  Frames(2);
  engine->Quit();
  // The first run's file must be complete before the restarted app reads it, or the second run
  // could look like a first one.
  SavedData::WaitForPendingSaves();
  RestartApp();
  StartRun();
  // The restarted engine needs its scene list again before scene 0 can be loaded by index.
  engine->scenes().SetBuildList(sceneNames);
  ASSERT_TRUE(engine->scenes().LoadScene(0));
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(CountLogged("SavedData loaded, session_num: 2"), 1);
  // The log is kept across the restart, so the counts cover both runs: a second "first run" line
  // would make this 2.
  EXPECT_EQ(CountLogged("User first run"), 1);  // from the first run only
  EXPECT_EQ(SavedData::GetJSON("AdsPerMinute", "<none>"), "1|0|0|0|0");
  EXPECT_TRUE(AdsPerMinuteTracker::IsEnabled());  // restored from the first run's record
}

}  // namespace
