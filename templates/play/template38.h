#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/routine.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/sprite_progress_bar.h"
#include "framework/template.h"
#include "templates/play/template38_layer.h"

namespace Vantor {

// The whack-a-mole game. One after the other it shows every mole that is down, `display_time`
// seconds apart, and starts over while play time is left or a mole is still up. A tap on a mole
// pays it; a wrong mole also takes a life (the play objects named "live", the last sibling first),
// and with the last life gone the scene starts again. When `game_time` runs out the scene ends
// through the template base.
class Template38 : public Template {
  ENGINE_CLASS(Template38, Template)

 public:
  // Fields the scene may carry that the game does not use are kept so such scenes load.
  std::vector<engine::Vector2> positions;
  float default_anim_timer = 1;
  float default_hide_timer = 3;
  float default_display_timer = 5;
  float max_display_time = 10;
  float display_time = 0;
  int difficulty = 0;
  bool setting_background_is_wrong = false;
  bool neutral = false;
  std::vector<engine::Handle<Template38Layer>> layers;
  int cards_left = 0;
  bool setting_clicked_disappears = false;
  int num_wrong_objects = 0;
  float game_time = 60;
  std::vector<engine::Handle<PlayObj>> lives;
  float last_live_time = 0;
  int live_resource = 0;
  bool game_completed = false;
  bool random_pos = false;
  bool show_first_card = false;
  engine::Handle<LevelUpSystem> progress_bar;
  engine::Handle<SpriteProgressBar> timer_bar;
  float total_game_time = 0;
  float next_card_time = 0;
  bool swap_scales = false;
  bool remove_hp_on_miss = true;
  bool timer_enabled = false;
  bool show_popup_to_continue = false;
  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> correct_sound;
  std::shared_ptr<engine::AudioClip> wrong_sound;
  std::shared_ptr<engine::AudioClip> click_screen_snd;
  engine::Handle<PlayObj> btnNext;
  int correct_actions = 0;
  int wrong_actions = 0;
  bool restricted_by_lives = false;

  static void Describe(engine::ComponentBuilder<Template38>& d);

  int lives_left() const { return static_cast<int>(lives.size()); }
  int VisibleCardsCount() const;
  void DisplayMoles();
  engine::Routine MolesDisplayingRoutine();
  void LayerClicked(Template38Layer& layer);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  void DecrementLives();
  engine::Routine RestartSceneRoutine(engine::Handle<PlayObj> life);
  void RestartScene();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
