#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "club/config/subscription_data_config.h"
#include "club/config/subscription_listener.h"
#include "club/screens/sign_in_group.h"
#include "club_backend_fixture.h"
#include "club_scenes_fixture.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "core/subscription_facade.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "engine/ui/toggle.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::SubscriptionButtonPlacement;
using Kestrova::SubscriptionFacade;
using Kestrova::Subscription::Config::SubscriptionDataConfig;
using Kestrova::Subscription::UI::SignInGroup;

// The whole road into the club as the game walks it: the application loaded (the club's listener
// registered), the account side over the Google Sign-In stand-in and the loopback club back end,
// and a second loopback server for the club configuration, which fails the first download.
class ClubRoadTest : public WithClubScenes<ClubBackendTest> {
 protected:
  static constexpr const char* kBundle = "com.kestrova.app.road.free";

  void SetUp() override {
    WithClubScenes<ClubBackendTest>::SetUp();
    WriteClubScenes();
    engine->application().identifier = kBundle;
    game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
               R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations": {}}})");
    game.Write("game/resources/subscription_games_data.json", ClubDoc("1.0"));
    engine->resources().ClearCache();
    clubServer.Routes().Get("/games_data.json", [this](const httplib::Request&, httplib::Response& response) {
      response.status = clubStatus;
      if (clubStatus == 200) response.set_content(ClubDoc("2.0"), "application/json");
    });
    clubServer.Start();
    // The back end's addresses the club configuration falls back to: the loopback back end.
    engine->gameSettings().SetOverride("club_backend_url", server.Url("/"));
    engine->gameSettings().SetOverride("club_backend_dev_url", server.Url("/"));
    Kestrova::LoadTimeRegistration::Run();
    CreateAccountSide();
  }
  void TearDown() override {
    clubServer.Stop();
    WithClubScenes<ClubBackendTest>::TearDown();
  }
  void StepFrame() override {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string ClubDoc(const std::string& version) {
    return R"({"version": ")" + version + R"(", "games": [{"bundle": ")" + kBundle +
           R"(", "google_api_web_client_id": ")" + kClientId +
           R"(", "active": true, "android": true, "rew": true, "interstitial": true, "promo_panel": true}],
           "settings": [{}]})";
  }
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }

  std::atomic<int> clubStatus{500};
  test_support::LoopbackHttpServer clubServer;
};

TEST_F(ClubRoadTest, CacheOnlyThenPanelClubScreenGateSignInAndTheCallerHearsOnceAtTheEnd) {
  // The start: the shipped copy is applied, the download from the club server fails.
  engine::Object::Create("SubscriptionDataConfig")->AddComponent<SubscriptionDataConfig>();
  ASSERT_TRUE(AppConfig::InitData(R"({"info": {"bundle_id": ")" + std::string(kBundle) +
                                  R"(", "country": "DE"}, "ads": [], "ad_networks": [],
      "settings": {"subscription_data_url": ")" +
                                  clubServer.Url("/games_data.json") + R"("}})"));
  ASSERT_TRUE(Until([] { return SubscriptionDataConfig::isLoaded && !SubscriptionDataConfig::isCurrentlyLoading; }));
  ASSERT_FALSE(SubscriptionDataConfig::isLoadedFromServer);

  // The game asks through the core's facade; the panel covers the download for 3 s.
  clubStatus = 200;
  int heard = 0;
  SubscriptionFacade::TryToOpenSubscriptionScene(
      true, [&heard] { ++heard; }, SubscriptionButtonPlacement::intro, "road");
  Controller* panel = Controller::instance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->panel_state, State::showing_loading);
  ASSERT_TRUE(Until([this] { return Loaded("Subscription_Screen"); }));
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_TRUE(Authentication::isInit) << "the configuration from the server starts the sign-in facade";

  // The club screen's sign-in group, the gate passed with 2006 (the configuration is of 2024).
  AppConfig::info->updated_readable = "2024-06-01 12:00:00";
  engine->FindComponentOfType<SignInGroup>()->SignInButtonClicked();
  ASSERT_TRUE(Until([this] { return engine->FindComponentOfType<Gate>() != nullptr; }));
  for (int digit : {2, 0, 0, 6}) engine->FindComponentOfType<Gate>()->NumberButtonClicked(digit);
  ASSERT_TRUE(Until([this] { return engine->FindComponentOfType<SignInScreen>() != nullptr; }));
  ASSERT_TRUE(Until([this] { return !Loaded("Parental_Gate_Screen"); }));
  EXPECT_TRUE(Loaded("Subscription_Screen"));

  // Google signs the player in; the sign-in screen closes by itself.
  SignInScreen* screen = engine->FindComponentOfType<SignInScreen>();
  screen->privacyAndTermsToggle->SetIsOn(true);
  screen->SignIn();
  ASSERT_TRUE(Until([this] { return !Loaded("Signin_Screen"); }));
  EXPECT_TRUE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), kPseudoId);
  EXPECT_EQ(heard, 0) << "the club screen is still up";

  Scenes::CloseSubscriptionScene();
  ASSERT_TRUE(Until([this] { return !Loaded("Subscription_Screen"); }));
  for (int i = 0; i < 30; ++i) StepFrame();
  EXPECT_EQ(heard, 1);
}

}  // namespace
