#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "temp_folder.h"

// A fresh engine over a game folder of the test's own.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { engine.reset(); }

  void Restart() {
    engine.reset();
    engine::EngineOptions options;
    options.gameFolder = game.path() / "game";
    options.appFolder = game.path() / "app";
    // Every test draws the same numbers on every run; a test that needs other draws seeds its own.
    options.randomSeed = 1;
    engine = std::make_unique<engine::Engine>(options);
    logId = engine->log().AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type != engine::LogType::Log) logged.push_back(message);
    });
  }

  // Writes a scene file and puts the build list in order.
  void WriteScene(const std::string& name, const std::string& objectsJson) {
    game.Write("game/scenes/" + name + ".scene.json", "{\"objects\": " + objectsJson + "}");
    if (engine->scenes().BuildIndexOf(name) < 0) {
      sceneNames.push_back(name);
      engine->scenes().SetBuildList(sceneNames);
    }
  }

  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine->Step(dt);
  }

  bool LoggedContaining(const std::string& part) const {
    for (const auto& m : logged)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }

  TempFolder game;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> sceneNames;
  std::vector<std::string> logged;
  int logId = 0;
};
