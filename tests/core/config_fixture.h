#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ovik_pulse_listener.h"
#include "ads/soomla_wrapper.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/consent_package.h"
#include "core/sfbx/sfbx_wrapper.h"
#include "core/load_time_registration.h"
#include "core/privacy_settings.h"
#include "core_fixture.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/game_settings.h"
#include "platform/ad_quality_sdk.h"
#include "support/recording_pulse_listener.h"

// The core with the load-time registrations run,
// the saved data initialised, an event-service listener recording, and the mirrors pointing where
// the test says. `Step` runs one frame as the main object does: the engine's frame, then the
// configuration's and the ad orchestrator's steps.
class ConfigTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine->clock().SetSecondsSinceStart(0);
    engine->application().identifier = kBundleId;
    Kestrova::LoadTimeRegistration::Run();
    Kestrova::SavedData::Init();
    pulse = std::make_shared<test_support::RecordingPulseListener>();
    Kestrova::OvikPulseListener::SetListener(pulse);
    SetMirrors("http://127.0.0.1:1/", "http://127.0.0.1:1/");
  }
  // A new run over the same folders (saved data, cache and resources stay).
  void RestartRun() {
    RestartApp();
    engine->clock().SetSecondsSinceStart(0);
    engine->application().identifier = kBundleId;
    Kestrova::LoadTimeRegistration::Run();
    Kestrova::SavedData::Init();
    Kestrova::OvikPulseListener::SetListener(pulse);
  }

  // Public: the case tables of the tests script the mirrors.
 public:
  void SetMirrors(const std::string& first, const std::string& second) {
    engine->gameSettings().SetOverride("config_url_1", first);
    engine->gameSettings().SetOverride("config_url_2", second);
  }

 protected:
  std::shared_ptr<platform::AdQualitySdk> Sdk() {
    return engine->nativeBridge().FindClassAs<platform::AdQualitySdk>(platform::AdQualitySdk::kClassName);
  }

  void Step(float dt = 0.25f) {
    engine->Step(dt);
    engine->clock().Advance(dt);
    Kestrova::AppConfig::OnFrame();
    Kestrova::Ads::AdServices::Update();
  }
  // Steps frames (and waits a little real time between them for the loopback server) until `done`.
  bool StepUntil(const std::function<bool()>& done, int max_frames = 2000) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  std::filesystem::path Persistent(const std::string& name) {
    return std::filesystem::path(engine->application().persistentDataPath) / name;
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteEmbedded(const std::string& text) { game.Write("game/resources/app_config.android.json", text); }
  void WriteCache(const std::string& text) {
    std::filesystem::create_directories(Persistent("").parent_path());
    std::filesystem::create_directories(engine->application().persistentDataPath);
    std::ofstream(Persistent("app_config.json"), std::ios::binary) << text;
  }

  static constexpr const char* kBundleId = "com.kestrova.app.test.free";  // the running game's
  // A small valid document of the running game; `marker` lands in its title so a test can tell
  // sources apart.
  static std::string Document(const std::string& marker, const std::string& soomla_key = "adq-key",
                              const std::string& extra_settings = "", const std::string& bundle_id = kBundleId) {
    return R"({"info": {"bundle_id": ")" + bundle_id + R"(", "title": ")" + marker +
           R"(", "production_app_id": "2001", "country": "DE"},
      "ads": [], "ad_networks": [], "settings": {"soomla_app_key": ")" +
           soomla_key + R"(",
      "rewarded_ads_enabled": true, "unscaled_delta_time_cap": 2.5)" +
           extra_settings + "}}";
  }

  std::shared_ptr<test_support::RecordingPulseListener> pulse;
};
