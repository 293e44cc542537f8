#pragma once

#include <memory>

#include "animation/particles_controller.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template46;

// One cup of the cups game. Its frame step drives its own moves: the straight snapping move, and the
// lift up to LIFT_HEIGHT above its resting height and back down; the template drives its half-circle
// swaps. A press counts only while exactly one finger touches the screen.
class Template46PlayCup : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(Template46PlayCup, engine::Component)

 public:
  static constexpr int STAT_CUP_IDLE = 103;
  static constexpr int STAT_CUP_SHUFFLE = 104;  // has just come down after a lift
  static constexpr int STAT_SNAPPED = 105;
  static constexpr int STAT_SNAPPING = 106;
  static constexpr int LIFT_NONE = 0;
  static constexpr int LIFT_UP = 1;
  static constexpr int LIFT_DOWN = 2;

  // Set by the template when its game starts.
  static float LIFT_HEIGHT;
  static float LIFT_SPEED;

  engine::Handle<Template46> template46;
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animator;
  engine::Handle<ParticlesController> particlesController;
  bool correct_cup = false;
  int coinsValue = 0;
  int expValue = 0;
  std::shared_ptr<engine::AudioClip> correct_sound;
  std::shared_ptr<engine::AudioClip> wrong_sound;
  std::shared_ptr<engine::AudioClip> click_sound;
  int scene_link = 0;

  // Run time.
  int state = STAT_CUP_IDLE;
  int lift_state = LIFT_NONE;
  bool firstClick = true;
  bool cup_touched = false;
  bool goToLink = false;
  float start_y = 0;
  // The half-circle of the current swap (degrees).
  float cup_speed = 0;
  float angle = 0;
  float angle_completed = 0;
  float radius = 0;
  float c_x = 0;
  float c_y = 0;
  engine::Vector3 anim_end{0, 0, 0};
  // The straight snapping move.
  engine::Vector3 anim_start{0, 0, 0};
  float anim_timeout = 0;
  float anim_speed = 0;

  static void Describe(engine::ComponentBuilder<Template46PlayCup>& d);

  // One frame of the half-circle swap, turning in direction `direction` (+1 or -1); at the half turn
  // the cup jumps to its end position and is snapped.
  void GoToWithCircle(int direction);
  // Starts a straight move from the logical position to (x, y).
  void GoTo(float x, float y, float speed);
  void UpdateSnapping();
  void CorrectAction();
  void WrongAction();
  void GiveCoins();
  void SetTouch() { cup_touched = true; }
  // Plays a clip on the template's audio source when that source is idle.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  // The half-circle data of a swap, bound by a scene.
  void SetVariables(float x, float y, float centreX, float centreY, float radiusValue, float speed, float angleValue);
  bool HasGoToLink();
  // The cup starts to lift from its current logical height (`start_y` is taken by the caller).
  void Lift() { lift_state = LIFT_UP; }

  void OnColliderPressed() override;
  // The cup's template: the scene's, when the scene named none.
  Template46* Game();

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Vantor
