/*
 * Moves one cup and records presses on it. Swaps follow a half-circle that Template46 steps
 * through GoToWithCircle, while lifts are straight movements that OnFrame drives through GoTo.
 * Both write the PlayObj's m_position, and state and lift_state tell the game how far the cup has
 * got. A press only sets cup_touched; Template46 judges it and calls CorrectAction or WrongAction.
 */
#include "templates/dressup/template46_play_cup.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/dressup/template46.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template46PlayCup);

void Template46PlayCup::Describe(engine::ComponentBuilder<Template46PlayCup>& d) {
  d.Field("template46", &Template46PlayCup::template46)
      .Field("playObj", &Template46PlayCup::playObj)
      .Field("spriteRenderer", &Template46PlayCup::spriteRenderer)
      .Field("animator", &Template46PlayCup::animator)
      .Field("particlesController", &Template46PlayCup::particlesController)
      .Field("correct_cup", &Template46PlayCup::correct_cup)
      .Field("coinsValue", &Template46PlayCup::coinsValue)
      .Field("expValue", &Template46PlayCup::expValue)
      .Field("correct_sound", &Template46PlayCup::correct_sound)
      .Field("wrong_sound", &Template46PlayCup::wrong_sound)
      .Field("click_sound", &Template46PlayCup::click_sound)
      .Field("scene_link", &Template46PlayCup::scene_link)
      .Method("CorrectAction", &Template46PlayCup::CorrectAction)
      .Method("WrongAction", &Template46PlayCup::WrongAction);
}

// Every cup shares these two, and Template46::StartGame overwrites them, so the startup reset puts
// the initial values back.
float Template46PlayCup::LIFT_HEIGHT = 120;
float Template46PlayCup::LIFT_SPEED = 35;

void Template46PlayCup::ResetForTests() {
  LIFT_HEIGHT = 120;
  LIFT_SPEED = 35;
}

ENGINE_ON_STARTUP_RESET(&Template46PlayCup::ResetForTests);

namespace {

// The fingers on the screen; a held mouse button counts as one.
int TouchesOnScreen() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() > 0) return input.touchCount();
  return input.GetMouseButton(0) || input.GetMouseButtonDown(0) ? 1 : 0;
}

}  // namespace

void Template46PlayCup::OnCreate() {
  auto& self = object();
  // References already set on the component win; only empty ones are filled from the same object.
  if (!playObj)
    if (auto* item = self.GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  if (!spriteRenderer)
    if (auto* sprite = self.GetComponent<engine::SpriteRenderer>())
      spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  if (!animator)
    if (auto* controller = self.GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>())
      animator = controller->HandleAs<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
}

Template46* Template46PlayCup::Game() {
  // The game is looked up on first need and then kept. Callers must handle null when the scene has
  // none.
  if (!template46)
    if (auto* game = engine::Engine::Current().FindComponentOfType<Template46>())
      template46 = game->HandleAs<Template46>();
  return template46.get();
}

void Template46PlayCup::GoToWithCircle(int direction) {
  PlayObj* item = playObj.get();
  if (!item) return;
  const float radians = angle * engine::Mathf::Deg2Rad;
  // The place is written before the angle advances, so the first call leaves the cup at its
  // starting point.
  item->m_position.x = c_x + radius * std::cos(radians);
  item->m_position.y = c_y + radius * std::sin(radians);
  // The turn is cup_speed * 20 degrees per second: a speed of 18 gives 360, so a half-circle takes
  // half a second.
  angle += cup_speed * 20 * engine::GetTime().deltaTime * static_cast<float>(direction);
  if ((direction == -1 && angle <= angle_completed - 180) || (direction == 1 && angle >= angle_completed + 180)) {
    // The last step usually overshoots 180 degrees, so the exact end is written; Template46
    // compares these coordinates for equality.
    item->m_position.x = anim_end.x;
    item->m_position.y = anim_end.y;
    state = STAT_SNAPPED;
  }
}

void Template46PlayCup::GoTo(float x, float y, float speed) {
  PlayObj* item = playObj.get();
  if (!item) return;
  anim_start = item->m_position;
  anim_end = engine::Vector3(x, y, item->m_position.z);
  anim_timeout = 0;
  // This is a duration in seconds, not a speed: a distance of 5 at speed 5 takes 0.2.
  anim_speed = engine::Vector3::Distance(anim_start, anim_end) / speed / 5;
  state = STAT_SNAPPING;
}

void Template46PlayCup::UpdateSnapping() {
  PlayObj* item = playObj.get();
  if (!item) return;
  anim_timeout += engine::GetTime().deltaTime / anim_speed;
  if (anim_timeout >= 1) {
    // Capping at 1 keeps a long frame from carrying the cup past its end.
    anim_timeout = 1;
    state = STAT_SNAPPED;
  }
  // The root makes the start fast and the end slow: after a quarter of the time half the way is
  // done.
  const float share = std::sqrt(anim_timeout);
  item->m_position.x = anim_start.x + (anim_end.x - anim_start.x) * share;
  item->m_position.y = anim_start.y + (anim_end.y - anim_start.y) * share;
}

void Template46PlayCup::OnFrame() {
  PlayObj* item = playObj.get();
  // STAT_SNAPPED lasts until this check, which brings the particles to the cup before it goes
  // idle.
  if (state == STAT_SNAPPED) {
    if (auto* particles = particlesController.get(); particles && item)
      particles->transform().SetPosition(item->m_position);
    state = STAT_CUP_IDLE;
  } else if (state == STAT_SNAPPING) {
    UpdateSnapping();
  }
  if (!item) return;
  if (lift_state == LIFT_UP) {
    // GoTo starts afresh from the present height each frame, so the steps shrink as the cup nears
    // the top. The small margin absorbs float error that could keep the lift from ending.
    if (item->m_position.y < start_y + LIFT_HEIGHT - 0.01f)
      GoTo(item->m_position.x, start_y + LIFT_HEIGHT, LIFT_SPEED);
    else
      lift_state = LIFT_DOWN;
  } else if (lift_state == LIFT_DOWN) {
    if (item->m_position.y > start_y + 0.1f) {
      GoTo(item->m_position.x, start_y, LIFT_SPEED);
    } else {
      // Setting the exact height removes the remainder of up to 0.1, so repeated lifts do not make
      // the cup drift.
      item->m_position.y = start_y;
      lift_state = LIFT_NONE;
      // LIFT_NONE lets the next swap or choice go ahead, and this state tells Choose that a lift
      // has finished.
      state = STAT_CUP_SHUFFLE;
    }
  }
}

void Template46PlayCup::OnColliderPressed() {
  // Presses with several fingers down are ignored, so two cups cannot be picked at once that way.
  if (TouchesOnScreen() != 1) return;
  cup_touched = true;
  if (click_sound) PlaySound(click_sound);
  if (firstClick) {
    firstClick = false;
    if (auto* item = playObj.get()) item->TriggerEvent(PlayObj::Event::CLICK);
  }
}

void Template46PlayCup::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (Template46* game = Game()) game->PlaySound(clip);
}

void Template46PlayCup::GiveCoins() {
  // The reward appears at the logical position; the transform serves only when there is no
  // PlayObj.
  const engine::Vector3 at = playObj ? playObj->m_position : transform().position();
  if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
}

void Template46PlayCup::CorrectAction() {
  GiveCoins();
  if (correct_sound)
    PlaySound(correct_sound);
  else if (auto* sounds = AudioPlayerSounds::instance.get())
    AudioPlayer::PlayAudioClip(sounds->vantorCorrect, nullptr, 1, false, false);
}

void Template46PlayCup::WrongAction() {
  if (wrong_sound)
    PlaySound(wrong_sound);
  else if (auto* sounds = AudioPlayerSounds::instance.get())
    AudioPlayer::PlayAudioClip(sounds->vantorWrong, nullptr, 1, false, false);
}

// Sets up a half-circle in one call. Both angles get the same value because GoToWithCircle
// measures its 180 degrees from angle_completed.
void Template46PlayCup::SetVariables(float x, float y, float centreX, float centreY, float radiusValue, float speed,
                                     float angleValue) {
  const float z = playObj ? playObj->m_position.z : transform().position().z;
  anim_end = engine::Vector3(x, y, z);
  c_x = centreX;
  c_y = centreY;
  radius = radiusValue;
  cup_speed = speed;
  angle = angleValue;
  angle_completed = angleValue;
}

bool Template46PlayCup::HasGoToLink() {
  // A scene_link of 0 means no link. goToLink is only ever set here, not cleared, when the link is
  // absent.
  if (scene_link != 0) goToLink = true;
  return scene_link != 0;
}

}  // namespace Vantor
