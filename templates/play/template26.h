#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "framework/moving_image.h"
#include "framework/template.h"
#include "templates/play/template26_player.h"
#include "templates/play/template26_road_object.h"

namespace Vantor {

// The scene template of the side runner and flyer. While the game time lasts it spawns copies of its
// correct and wrong road object data at random intervals, keeping the runs of each kind within their
// limits; it removes the copies that are done, and once the time is up and the last copy has gone it
// ends play through the base's end. Pause freezes the copies, the scrolling images, the play objects
// and the player.
class Template26 : public Template {
  ENGINE_CLASS(Template26, Template)

 public:
  std::string progressBarType;
  float gameTime = 0;     // seconds during which objects spawn
  float addInterval = 0;  // mean seconds between spawns
  float roadObjTime = 0;  // seconds until the next spawn
  bool showProgressBar = false;
  bool showPopupToContinue = false;
  int maxCorrectObjects = 0;
  int maxWrongObjects = 0;
  int priceToContinue = 0;
  // Run time.
  int correctObjInRow = 0;
  int wrongObjInRow = 0;
  std::vector<engine::Handle<Template26RoadObject>> wrongRoadObjectsData;
  std::vector<engine::Handle<Template26RoadObject>> correctRoadObjectsData;
  std::vector<engine::Handle<Template26RoadObject>> roadObjects;  // copies in play, in spawn order
  engine::Handle<Template26Player> player;
  std::vector<engine::Handle<MovingImage>> movingImages;  // found at the first pause

  static void Describe(engine::ComponentBuilder<Template26>& d);

  void UpdateGameplay();
  void InitRoadObject();
  void DisablePlayerMovement(bool disable);

  void OnPauseButtonClick() override;
  void OnContinueButtonClick() override;
  void OnHomeButtonClick() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool movingImagesFound_ = false;
};

}  // namespace Vantor
