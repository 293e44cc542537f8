#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "framework/sprite_progress_bar.h"
#include "framework/template.h"

namespace Vantor {

class Template46PlayCup;
class Template46PlayTarget;

// The cups game: the target is shown under one cup, pairs of cups swap along half-circles a set
// number of times, then the child taps a cup. The right cup lifts, shows the target, pays and ends
// the scene; a wrong cup lifts, plays the wrong feedback, freezes the game for one second and the
// scene starts again. An optional timer bar counts the game time down.
class Template46 : public Template {
  ENGINE_CLASS(Template46, Template)

 public:
  static constexpr int STAT_LEVEL_NOT_STARTED = 101;
  static constexpr int STAT_LEVEL_STARTED = 102;
  static constexpr int STAT_TARGET_HIDDEN = 103;  // the child may choose
  static constexpr int STAT_SHUFLING = 104;
  static constexpr int STAT_NOT_SHUFLING = 105;
  static constexpr int STAT_LEVEL_END = 106;

  engine::Handle<Template46PlayTarget> target;
  std::shared_ptr<engine::AudioClip> shuffle_sound;
  int how_many_times_shuffle = 0;
  int how_many_times_shuffle_if_fail = 0;
  float cup_speed = 0;
  bool shuffle_on_wrong = false;
  bool random_target_position = false;
  bool active_objects_on_top = false;
  bool hint_enabled = false;
  bool timer_enabled = false;
  float game_time = 0;
  float total_game_time = 0;
  engine::Handle<SpriteProgressBar> timer_bar;
  bool restart_on_fail = false;
  bool show_popup_to_continue = false;
  int scene_link_on_failure = 0;

  // Run time.
  int shuffle_state = STAT_LEVEL_NOT_STARTED;
  std::vector<engine::Handle<Template46PlayCup>> cups;
  engine::Handle<engine::AudioSource> audioSource;
  int random_cup = 0;
  int random_cup2 = 0;
  int last_cup = 0;
  int last_cup2 = 0;
  float first_cup_x = 0;
  float first_cup_y = 0;
  float second_cup_x = 0;
  float second_cup_y = 0;
  int correct_cup_numb = 0;
  int touched_cup = 0;
  int selected_cup = 0;
  bool choice_made = false;
  bool shuffle_now = false;

  // The game's whole numbers in [min, max); the engine's random source unless a test sets one.
  std::function<int(int min, int max)> randomRange;

  static void Describe(engine::ComponentBuilder<Template46>& d);

  void StartGame();
  // Begins a swap whose first cup is `firstCup` (-1: a random one).
  void RandomShuffle(int firstCup);
  // The partner of `firstCup` in a swap: never the pair of the last swap again at once.
  int RandomSecondCup(int firstCup);
  // Draws cup `a` above every cup, and `b` (-1: none) just below it.
  void RearrangeObjects(int a, int b);
  // True when a cup from the second on has scripted animations none of which plays yet.
  bool IsCupAnimPlaying();
  void CorrectChoice(int cup);
  void WrongChoice(int cup);
  // The template's state becomes STAT_FREEZE; after `seconds` of game time the scene starts again.
  engine::Routine FreezeFor(float seconds);
  void DisableCupsClick();
  void EnableCupsClick();
  void UpdateTimer();
  // Plays a clip once on the template's audio source when that source is idle.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

  // For the scene to bind.
  void EndGame(bool completed);
  void FreezeEnded() { ApplyFailure(); }
  void ContinueGame(bool continueGame);

  bool SoundsAndAnimationsEndedIn() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Template46PlayCup* Cup(int index) const;
  int Random(int min, int max);
  // The choosing phase, once per frame.
  void Choose();
  // The template state a failed game leads to.
  void ApplyFailure();
  // Lifts the cup from its logical height and draws it above the others.
  void LiftCup(int index);
};

}  // namespace Vantor
