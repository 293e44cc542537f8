/*
 * Exercises what a request for a club scene does when the server configuration, only the shipped
 * copy, or a download still running is at hand. A test first brings SubscriptionDataConfig into
 * one of these states, then asks through Door() and advances the engine by hand with Run or
 * StepUntil. The reply has to be set with Serve before the call that starts a download. Panel
 * state, loaded scenes and counters in the callbacks show the outcome.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "club/config/subscription_firebase_analytics.h"
#include "club_config_fixture.h"
#include "club_scenes_fixture.h"

namespace {

using Kestrova::SubscriptionButtonPlacement;
using Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics;

// The loading panel over the club's configuration, downloaded from the loopback club server.
class SubscriptionLoadingControllerTest : public WithClubScenes<ClubConfigTest> {
 protected:
  // The order is base fixture, scene files, then Create, so the club scenes are already written
  // when Create runs.
  void SetUp() override {
    WithClubScenes<ClubConfigTest>::SetUp();
    WriteClubScenes();
    Create();
  }
  void StepFrame() override { Step(0.25f); }

  // A download that fails, so only the shipped copy is applied.
  void CacheOnly() {
    Download(500, "");
    ASSERT_TRUE(SubscriptionDataConfig::isLoaded);
    ASSERT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
  }
  void FromServer() {
    Download(200, ClubDoc("2.1", "served"));
    ASSERT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  }
  // The first download waits for the remote configuration; later ones start at once.
  void Download(int status, const std::string& body) {
    // The reply is in place before the load begins. A fatal gtest assertion in a helper returns
    // from that helper only, so the calling test would go on after a failure here.
    Serve(status, body);
    if (Kestrova::AppConfig::state() == Kestrova::AppConfig::STATE_LOADED)
      SubscriptionDataConfig::ReloadServerConfig();
    else
      LoadAppConfig();
    ASSERT_TRUE(DownloadEnds());
  }
  Controller* Door() { return Controller::GetController(); }
  void OpenClub(std::function<void()> onScene = nullptr, std::function<void()> onPopUp = nullptr) {
    Door()->TryToOpenSubscriptionScene(true, std::move(onScene), std::move(onPopUp), SubscriptionButtonPlacement::intro,
                                       "map");
  }
  // Steps until `seconds` of frame time have passed.
  void Run(float seconds) {
    // Subtracting 1e-4 keeps rounding from adding a frame: Run(0.5f) makes 2 steps and Run(3.25f)
    // makes 13. Other lengths round up, so Run(0.3f) would also make 2.
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) {
      StepFrame();
      // Frame time is simulated but the loopback server answers in real time, so the short sleep
      // lets its thread run.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Showing(State state) { return Door()->panel_state == state; }
  bool ClubOpened() {
    return StepUntil([this] { return Loaded("Subscription_Screen"); }, 40);
  }
};

TEST_F(SubscriptionLoadingControllerTest, WithTheServerConfigurationTheClubOpensAtOnce) {
  FromServer();
  // Counted after the first download, so an equal count at the end shows that opening the club
  // sent no further request.
  const auto targets = Targets().size();
  OpenClub();
  EXPECT_TRUE(Showing(State::disabled)) << "no panel";
  EXPECT_TRUE(Kestrova::Subscription::UI::BlockerPopup::IsOpened()) << "the club screen is loading";
  EXPECT_EQ(SubscriptionFirebaseAnalytics::placement, SubscriptionButtonPlacement::intro);
  EXPECT_TRUE(ClubOpened());
  EXPECT_FALSE(Kestrova::Subscription::UI::BlockerPopup::IsOpened()) << "the club screen took it down";
  EXPECT_EQ(Targets().size(), targets) << "nothing downloaded again";
}

TEST_F(SubscriptionLoadingControllerTest, WithOnlyTheCacheThePanelStaysThreeSecondsThoughTheDownloadEndsSooner) {
  CacheOnly();
  // Opening with only the cached copy starts another download, so the good reply must be set
  // before OpenClub.
  Serve(200, ClubDoc("2.1", "served"));
  OpenClub();
  EXPECT_TRUE(Showing(State::showing_loading));
  EXPECT_TRUE(Door()->loading_panel->activeSelf());
  EXPECT_FALSE(Door()->retry_panel->activeSelf());
  // Two frames, with time for the loopback server between them: the download ends within 0.5 s.
  for (int i = 0; i < 2 && !SubscriptionDataConfig::isLoadedFromServer; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    StepFrame();
  }
  ASSERT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  ASSERT_FALSE(SubscriptionDataConfig::isCurrentlyLoading);
  // The loop above spends at most 0.5 s, so this run ends no later than 3 s and the next half
  // second passes the limit. The panel thus keeps its minimum time even though the data is already
  // there.
  Run(2.5f);
  EXPECT_TRUE(Showing(State::showing_loading)) << "still up before 3 s";
  EXPECT_FALSE(Loaded("Subscription_Screen"));
  Run(0.5f);
  EXPECT_TRUE(Showing(State::disabled));
  EXPECT_FLOAT_EQ(Door()->background_scale, 0);
  EXPECT_TRUE(ClubOpened());
}

TEST_F(SubscriptionLoadingControllerTest, ADownloadStillRunningAfterThreeSecondsKeepsThePanelUp) {
  CacheOnly();
  // The test sets this while the handler polls it on the server's thread, hence the atomic.
  std::atomic<bool> release{false};
  server.Routes().Get("/slow.json", [this, &release](const httplib::Request&, httplib::Response& response) {
    while (!release) server.SleepUnlessStopping(std::chrono::milliseconds(5));
    response.set_content(ClubDoc("2.1", "slow"), "application/json");
  });
  // Starts a request that stays open until release is set, so 5 s of frames pass the 3 s minimum
  // with isCurrentlyLoading still true.
  LoadAppConfig("", server.Url("/slow.json"));
  OpenClub();
  Run(5);
  EXPECT_TRUE(SubscriptionDataConfig::isCurrentlyLoading);
  EXPECT_TRUE(Showing(State::showing_loading));
  release = true;
  EXPECT_TRUE(ClubOpened());
}

TEST_F(SubscriptionLoadingControllerTest, AFailedDownloadOffersRetryWhichAsksForTheClubScreenEvenAfterTheGate) {
  CacheOnly();
  int sceneClosed = 0;
  Door()->TryToOpenParentGateScene([&sceneClosed] { ++sceneClosed; }, nullptr);
  // The 500 reply from CacheOnly still stands, so this download fails too. 3.25 s is one frame
  // more than the 3 s the loading panel stays up.
  Run(3.25f);
  ASSERT_TRUE(Showing(State::showing_retry));
  EXPECT_TRUE(Door()->retry_panel->activeSelf());
  EXPECT_FALSE(Door()->loading_panel->activeSelf());
  EXPECT_GT(Door()->overlay->color.a, 0.0f);
  Run(5);
  EXPECT_TRUE(Showing(State::showing_retry)) << "it waits for the user";

  Serve(200, ClubDoc("2.1", "served"));
  Tap(kRetry);
  EXPECT_TRUE(Showing(State::showing_loading));
  // Retry replaces the scene that was asked for: the request named the gate, yet the club screen
  // is what loads.
  EXPECT_EQ(Door()->scene_to_open, "Subscription_Screen");
  EXPECT_TRUE(ClubOpened());
  EXPECT_FALSE(Loaded("Parental_Gate_Screen"));
  EXPECT_EQ(sceneClosed, 0);
}

// With a pop-up callback, closing runs it and keeps the scene callback for a later unload. Without
// one, closing runs the scene callback instead and uses it up, so the later unload adds nothing.
TEST_F(SubscriptionLoadingControllerTest, CloseRunsThePopUpCallbackOrTheSceneCallbackOnce) {
  struct Case {
    const char* label;
    bool popUp;
    std::vector<std::string> heard;       // at the close
    std::vector<std::string> heardLater;  // once a club scene has unloaded after it
  };
  for (const Case& c : {Case{"pop-up callback", true, {"pop-up"}, {"pop-up", "scene"}},
                        Case{"scene callback in its place", false, {"scene"}, {"scene"}}}) {
    SCOPED_TRACE(c.label);
    // The second pass starts with server data left by the first, so the failed reload must turn
    // isLoadedFromServer back to false.
    CacheOnly();
    std::vector<std::string> heard;
    std::function<void()> popUp;
    if (c.popUp) popUp = [&heard] { heard.push_back("pop-up"); };
    OpenClub([&heard] { heard.push_back("scene"); }, popUp);
    Run(3.25f);
    ASSERT_TRUE(Showing(State::showing_retry));
    Tap(kClose);
    EXPECT_EQ(heard, c.heard);
    Run(2);
    EXPECT_TRUE(Showing(State::disabled)) << "shrunk and switched off";
    EXPECT_FALSE(Door()->background->activeSelf());
    EXPECT_FALSE(Door()->overlay->object().activeSelf());
    Tap(kClose);  // the panel ignores the pointer now

    // A club scene that unloads later calls the scene callback still stored, but not one that
    // already stood in for the pop-up callback.
    FromServer();
    Scenes::Open();
    ASSERT_TRUE(ClubOpened());
    Scenes::CloseSubscriptionScene();
    ASSERT_TRUE(StepUntil([this] { return !Loaded("Subscription_Screen"); }, 40));
    Run(0.5f);
    EXPECT_EQ(heard, c.heardLater);
  }
}

TEST_F(SubscriptionLoadingControllerTest, TheCallerHearsOnceWhenTheLastClubSceneHasUnloaded) {
  FromServer();
  int closed = 0;
  OpenClub([&closed] { ++closed; });
  ASSERT_TRUE(ClubOpened());
  Gate::Open(nullptr);
  ASSERT_TRUE(StepUntil([this] { return Loaded("Parental_Gate_Screen"); }, 40));
  // Both unloads are requested before a frame runs. The callback belongs to the moment no club
  // scene is left, so closed becomes 1 and not 2.
  engine->scenes().UnloadSceneAsync("Subscription_Screen");
  engine->scenes().UnloadSceneAsync("Parental_Gate_Screen");
  Run(1);
  EXPECT_EQ(closed, 1) << "two club scenes unloading in one frame";
  EXPECT_EQ(SubscriptionFirebaseAnalytics::placement, SubscriptionButtonPlacement::none);

  OpenClub([&closed] { ++closed; });
  ASSERT_TRUE(ClubOpened());
  SignInScreen::Open(nullptr);
  ASSERT_TRUE(StepUntil([this] { return Loaded("Signin_Screen"); }, 40));
  Scenes::CloseSubscriptionScene();
  Run(1);
  EXPECT_FALSE(Loaded("Subscription_Screen"));
  EXPECT_EQ(closed, 1) << "the sign-in screen is still up";
  engine->FindComponentOfType<SignInScreen>()->Close();
  Run(1);
  EXPECT_EQ(closed, 2);
}

TEST_F(SubscriptionLoadingControllerTest, ThePanelIsMadeOnceAndGoesWithItsScene) {
  Controller* first = Door();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Door(), first);
  engine::RemoveImmediate(&first->object());
  Controller* second = Door();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Deleting the file is not enough while the prefab may still sit in the resource cache, so both
  // go before the second panel is destroyed and a third is asked for.
  std::filesystem::remove(game.path() / "game/resources/SubscriptionLoadingPanel.prefab.json");
  engine->resources().ClearCache();
  engine::RemoveImmediate(&second->object());
  EXPECT_EQ(Door(), nullptr);
  EXPECT_EQ(CountLogged("SubscriptionLoadingController.GetController: the game has no \"SubscriptionLoadingPanel\""),
            1);
}

}  // namespace
