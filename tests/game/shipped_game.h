#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/touch_script.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"

// The game on its shipped data, run the way the game's program runs it (build index 0, a fixed frame
// time, seed 1), with a player data folder of the test's own. Collects the scenes it meets and the
// error lines it logs. Another game folder (a copy of the shipped data with a setting rewritten)
// may stand in for the shipped one.
class ShippedGame {
 public:
  static std::filesystem::path SourceDir() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    return source ? std::filesystem::path(source) : std::filesystem::current_path();
  }

  // `beforeStart` may set further overrides (a loopback address of the test's own) before the first
  // scene loads.
  explicit ShippedGame(const std::filesystem::path& gameFolder = SourceDir() / "game",
                       const std::function<void(engine::Engine&)>& beforeStart = {}) {
    engine::EngineOptions options;
    options.gameFolder = gameFolder;
    options.appFolder = app_.path();
    options.randomSeed = 1;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->log().AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type != engine::LogType::Log && type != engine::LogType::Warning)
        errors.push_back(std::string(engine::LogTypeName(type)) + ": " + message);
    });
    // This closed network has no configuration server: fail fast to the embedded copy.
    engine_->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
    engine_->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
    if (engine_->gameSettings().Has("application_identifier"))
      engine_->application().identifier = engine_->gameSettings().GetString("application_identifier");
    if (beforeStart) beforeStart(*engine_);
    Kestrova::LoadTimeRegistration::Run();
    EXPECT_TRUE(engine_->scenes().LoadBuildList());
    EXPECT_TRUE(engine_->scenes().LoadScene(0));
  }
  ~ShippedGame() {
    if (!engine_->quitRequested()) engine_->Quit();
    Kestrova::AppConfig::WaitForPendingWrites();
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  engine::Engine& engine() { return *engine_; }

  // Steps frames, feeding the script's touches, until `seconds` of game time or the game quits. After
  // a frame for which `holdWhile` answers true, frames of no game time follow, with real time between
  // them, until it answers false (for at most 30 s of real time in all): what the game waits for outside
  // (a server's answer) then arrives at the same step of the walk however loaded the machine is.
  void PlayUntil(TouchScript& script, double seconds) {
    while (!engine_->quitRequested() && engine_->time().unscaledTimeExact < seconds) {
      if (const std::string active = engine_->scenes().activeScene().name(); met.empty() || met.back() != active)
        met.push_back(active);
      NoteLoadedScenes();
      script.Feed(engine_->time().unscaledTimeExact, *engine_);
      engine_->Step(1.0f / 60.0f);
      if (!holdWhile) continue;
      while (!engine_->quitRequested() && held_ < kMostHeld && holdWhile()) {
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Step(0.0f);
        held_ += std::chrono::steady_clock::now() - start;
      }
    }
    NoteLoadedScenes();
  }

  std::vector<std::string> met;     // the active scenes in the order they were met
  std::vector<std::string> opened;  // every scene in the order it was loaded, those loaded over another too
  std::vector<std::string> closed;  // every scene in the order it was unloaded
  std::vector<std::string> errors;  // every line above a warning
  std::function<bool()> holdWhile;  // see PlayUntil

 private:
  void NoteLoadedScenes() {
    std::vector<std::string> now;
    for (const engine::Scene* scene : engine_->scenes().loadedScenes()) now.push_back(scene->name());
    for (const std::string& name : now)
      if (std::find(loaded_.begin(), loaded_.end(), name) == loaded_.end()) opened.push_back(name);
    for (const std::string& name : loaded_)
      if (std::find(now.begin(), now.end(), name) == now.end()) closed.push_back(name);
    loaded_ = std::move(now);
  }

  static constexpr std::chrono::seconds kMostHeld{30};
  std::vector<std::string> loaded_;
  std::chrono::steady_clock::duration held_{};
  TempFolder app_;
  std::unique_ptr<engine::Engine> engine_;
};
