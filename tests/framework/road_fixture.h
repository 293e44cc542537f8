#pragma once

#include <memory>
#include <string>

#include "ads/ad_services.h"
#include "core/saved_data.h"
#include "framework/scene_road_links.h"
#include "saved_state_fixture.h"
#include "support/scripted_ad_service.h"

// The saved-state fixture with a small game: build index 0 an intro, 1 the main map, 2 and 3 plain
// scenes, each with a game manager whose "mask" child carries the fade overlay's sprite.
class RoadTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    WriteScene("Intro", R"([{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    WriteScene("Map", SceneJson("Template25", "1", "Scene1", false));
    WriteScene("Scene1", SceneJson("Template49", "2", "Scene2", true));
    WriteScene("Scene2", SceneJson("Template49", "3", "", true));
  }

  static std::string SceneJson(const std::string& templateType, const std::string& sceneID, const std::string& next,
                               bool transition, const std::string& managerFields = "", const std::string& extra = "") {
    return R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"},
        {"type": ")" + templateType + R"(", "sceneID": ")" + sceneID + R"(", "nextScene": ")" + next +
           R"(", "transition": )" + (transition ? "true" : "false") + R"(}]},
      {"name": "GameManager", "components": [{"type": "GameManager")" + managerFields + R"(}],
       "children": [{"name": "mask", "components": [{"type": "SpriteRenderer"}]}]})" + extra + "]";
  }

  // Ads on, with a scripted connector: an ad shows and stays open for `framesOpen` orchestrator steps.
  // Without `shows` the connector is asked and declines.
  std::shared_ptr<test_support::ScriptedAdService> AdsOn(bool shows, int framesOpen = 1) {
    auto hook = test_support::ScriptedAds::Enable();
    hook->shows = shows;
    hook->frames_open = framesOpen;
    return hook;
  }

  // A new engine over the same game (every static starts clean with it).
  void Fresh() {
    Restart();
    engine->scenes().SetBuildList(sceneNames);
    Kestrova::SavedData::Init();
  }

  void Open(const std::string& scene) {
    engine->scenes().LoadScene(scene);
    GameFrame();
  }
  void GameFrames(int n) {
    for (int i = 0; i < n; ++i) GameFrame();
  }
  std::string Active() { return engine->scenes().activeScene().name(); }
  Vantor::SceneFadeOverlay& Overlay() { return *Vantor::GameManager::instance->fadeOverlay; }
};
