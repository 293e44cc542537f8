#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "templates/play/template50_road_object.h"

namespace Vantor {

// The scene template of the three-lane runner and shooter. Once the main player's entry animation is
// over it spawns copies of its lane object data at random intervals, keeps the run of correct and of
// wrong spawns within their limits, takes ended copies back into a pool for reuse, and ends play
// through the base's end once the game time has run out.
class Template50 : public Template {
  ENGINE_CLASS(Template50, Template)

 public:
  static constexpr int START_ANIMATION = 100;
  static constexpr const char* SETTING_PROGRESS_BAR_DISABLED = "bar_disabled";
  static constexpr const char* SETTING_PROGRESS_BAR_SIMPLE = "bar_simple";
  static constexpr const char* SETTING_PROGRESS_BAR_TIME = "bar_time";
  static constexpr int TYPE_CORRECT_OBJECT = 3;
  static constexpr int TYPE_WRONG_OBJECT = 4;
  static constexpr int TYPE_PLAYER = 9;
  static constexpr int TYPE_LIVE = 10;
  static constexpr int TYPE_MAIN_PLAYER = 61;

  float gameTime = 0;       // seconds of play left
  float spawnInterval = 0;  // mean seconds between spawns
  float roadObjTime = 0;    // seconds until the next spawn
  float priceToContinue = 0;
  bool showProgressBar = false;
  bool showPopupToContinue = false;
  bool disableTap = false;
  int maxCorrectObjects = 0;
  int maxWrongObjects = 0;
  std::string progressBarType;
  std::vector<engine::Handle<Template50RoadObject>> roadObjectsData;
  std::vector<engine::Handle<PlayObj>> lives;
  // Run time.
  std::vector<engine::Handle<Template50RoadObject>> roadObjects;          // copies in play, in spawn order
  std::vector<engine::Handle<Template50RoadObject>> destroydRoadObjects;  // ended copies, for reuse
  float doNotDieTime = 0;
  bool hasWrongAndCorrectObjects = false;
  int correctSpawnCount = 0;
  int wrongSpawnCount = 0;

  static void Describe(engine::ComponentBuilder<Template50>& d);

  // The template of the active scene, if it is a lane runner.
  static Template50* InScene();

  void UpdateGameplay();
  void InitRoadObject();
  // A pooled copy of the data object, else a new one.
  Template50RoadObject* GetRoadObject(Template50RoadObject& data);
  // Whether the pointer went down on the home button this frame.
  bool IsTouchingHomeBtn();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Template50RoadObject* FirstData(bool correct) const;
};

}  // namespace Vantor
