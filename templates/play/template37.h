#pragma once

#include <string>
#include <vector>

#include "animation/particle_shake_screen.h"
#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/sprite_progress_bar.h"
#include "framework/template.h"
#include "templates/play/template37_road_object.h"

namespace Vantor {

// The scene template in which objects keep crossing the screen and the player taps them before they
// leave: correct ones pay, wrong ones shake the screen and cost a life, and the last life lost reloads
// the scene. The progress bar shows the time passed; when the game time runs out the base ends play,
// and an optional next button lets the player leave early.
class Template37 : public Template {
  ENGINE_CLASS(Template37, Template)

 public:
  static constexpr const char* RANDOMISE_NONE = "template_37_setting_randomise_none";
  static constexpr const char* RANDOMISE_ALL_SCREEN = "template_37_setting_randomise_all_screen";
  static constexpr const char* RANDOMISE_SWAP_POSITIONS = "template_37_setting_randomise_swap_positions";
  static constexpr int TYPE_CORRECT_OBJECT = 3;
  static constexpr int TYPE_WRONG_OBJECT = 4;
  static constexpr int TYPE_TOOL = 8;
  static constexpr int TYPE_LIVE = 10;

  bool showNextButton = false;
  bool showProgressBar = false;
  float gameTime = 0;       // seconds of play left
  float spawnInterval = 0;  // mean seconds between spawns
  std::string randomiseMode;
  std::string liveName;
  int backgroundSpeed = 0;
  engine::Handle<PlayObj> btnNext;
  std::vector<engine::Handle<Template37RoadObject>> roadObjectsData;
  std::vector<engine::Handle<PlayObj>> availableLives;
  engine::Handle<SpriteProgressBar> spriteProgressBar;
  // Run time.
  float roadObjTime = 0;
  std::vector<engine::Handle<Template37RoadObject>> roadObjects;  // copies in play, in spawn order
  engine::Handle<ParticleShakeScreen> shakeParticle;
  float startingGameTime = 0;

  static void Describe(engine::ComponentBuilder<Template37>& d);

  void FindAllLives();
  void UpdateGameplay();
  void InitRoadObject();
  // The shake and the life a wrong tap costs.
  void ShakeScreen();
  // Hides and drops the last life; with one life or none left the scene reloads (once a visit).
  void DecreaseLife();
  void ReloadCurrentScene();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool reloadAsked_ = false;
};

}  // namespace Vantor
