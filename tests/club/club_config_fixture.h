#pragma once

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "club/account/authentication_config.h"
#include "club/config/subscription_data_config.h"
#include "core/app_config.h"
#include "core/config_fixture.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "support/loopback_http_server.h"

// The core with its remote configuration at hand, the club's shipped document (version 2.0.5,
// marked "embedded") and default texts in the game's resources, and a loopback club server that
// answers "/games_data.json" with what the test sets. The marker of a document is this game's
// Google client id, so `Applied()` tells which document is in force.
class ClubConfigTest : public ConfigTest {
 protected:
  using SubscriptionDataConfig = Kestrova::Subscription::Config::SubscriptionDataConfig;

  void SetUp() override {
    ConfigTest::SetUp();
    engine->gameSettings().SetOverride("club_backend_url", "https://club.test.example/");
    engine->gameSettings().SetOverride("club_backend_dev_url", "https://club-dev.test.example/");
    WriteTexts(
        R"({"sign_in_title_v2": "Default title", "fep_consent": "Default consent", "btn_signin_v2": "Sign in"})");
    WriteClubEmbedded(ClubDoc("2.0.5", "embedded"));
    server.Routes().Get("/games_data.json", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(mutex);
      targets.push_back(request.target);
      response.status = status;
      response.set_content(body, contentType);
    });
    server.Start();
  }
  void TearDown() override {
    server.Stop();
    ConfigTest::TearDown();
  }

  // A club document of this game; `version` "" leaves the version out; `extra` adds root members.
  static std::string ClubDoc(const std::string& version, const std::string& marker, const std::string& extra = "",
                             const std::string& quotas = R"({\"trackedEvents\": []})") {
    return std::string("{") + (version.empty() ? "" : "\"version\": \"" + version + "\", ") +
           R"("games": [{"bundle": ")" + kBundleId + R"(", "google_api_web_client_id": ")" + marker +
           R"(", "active": true, "android": true, "rew": true, "interstitial": true, "promo_panel": true}],
        "settings": [{"install_tracker_link": "https://track.test.example/)" +
           marker + R"(", "firebase_tracking_config": ")" + quotas + "\"}]" + extra + "}";
  }
  void WriteClubEmbedded(const std::string& text) {
    game.Write("game/resources/subscription_games_data.json", text);
    engine->resources().ClearCache();
  }
  void WriteTexts(const std::string& translations) {
    game.Write(
        "game/resources/SubscriptionLocalizationSettings.asset.json",
        R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations": )" + translations + "}}");
    engine->resources().ClearCache();
  }
  void WriteClubCache(const std::string& text) {
    std::filesystem::create_directories(engine->application().persistentDataPath);
    std::ofstream(Persistent(SubscriptionDataConfig::CONFIG_FILE_NAME), std::ios::binary) << text;
  }
  std::string ClubCache() { return ReadText(Persistent(SubscriptionDataConfig::CONFIG_FILE_NAME)); }
  bool HasClubCache() { return std::filesystem::exists(Persistent(SubscriptionDataConfig::CONFIG_FILE_NAME)); }

  void Serve(int status_, const std::string& body_, const std::string& contentType_ = "application/json") {
    std::lock_guard<std::mutex> lock(mutex);
    status = status_;
    body = body_;
    contentType = contentType_;
  }
  std::vector<std::string> Targets() {
    std::lock_guard<std::mutex> lock(mutex);
    return targets;
  }

  SubscriptionDataConfig* Create() {
    return engine::Object::Create("SubscriptionDataConfig")->AddComponent<SubscriptionDataConfig>();
  }
  // Applies a remote configuration that names `url` (the loopback server's by default) and is
  // loaded at once.
  void LoadAppConfig(const std::string& extra_settings = "", std::string url = "") {
    if (url.empty()) url = server.Url("/games_data.json");
    ASSERT_TRUE(Kestrova::AppConfig::InitData(
        Document("app", "", R"(, "subscription_data_url": ")" + url + "\"" + extra_settings)));
    ASSERT_EQ(Kestrova::AppConfig::state(), Kestrova::AppConfig::STATE_LOADED);
  }
  // Steps until the download that has started ends.
  bool DownloadEnds() {
    return StepUntil([] { return !SubscriptionDataConfig::isCurrentlyLoading; });
  }
  static std::string Applied() {
    return Kestrova::Subscription::Account::AuthenticationConfig::google_api_web_client_id;
  }

  std::mutex mutex;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::string> targets;
  // Last: it stops (in TearDown at the latest) before what its handler uses goes.
  test_support::LoopbackHttpServer server;
};
