/*
 * Runs the cups game as a state machine stepped once per frame by OnFrame, and only while the
 * template's state is STAT_ENABLED. After the start, shuffle_state alternates between
 * STAT_SHUFLING and STAT_NOT_SHUFLING until no swaps are left, then Choose acts on the taps that
 * the cups recorded in cup_touched. This code hands each cup its arc or lift values and reads back
 * its logical position, state and lift_state to learn when a movement is over. A right choice ends
 * the level, and a wrong one freezes the game and reloads the scene.
 */
#include "templates/dressup/template46.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/random_source.h"
#include "engine/scene_manager.h"
#include "framework/audio_player.h"
#include "templates/dressup/template46_play_cup.h"
#include "templates/dressup/template46_play_target.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template46);

void Template46::Describe(engine::ComponentBuilder<Template46>& d) {
  d.Field("target", &Template46::target)
      .Field("shuffle_sound", &Template46::shuffle_sound)
      .Field("how_many_times_shuffle", &Template46::how_many_times_shuffle)
      .Field("how_many_times_shuffle_if_fail", &Template46::how_many_times_shuffle_if_fail)
      .Field("cup_speed", &Template46::cup_speed)
      .Field("shuffle_on_wrong", &Template46::shuffle_on_wrong)
      .Field("random_target_position", &Template46::random_target_position)
      .Field("active_objects_on_top", &Template46::active_objects_on_top)
      .Field("hint_enabled", &Template46::hint_enabled)
      .Field("timer_enabled", &Template46::timer_enabled)
      .Field("game_time", &Template46::game_time)
      .Field("total_game_time", &Template46::total_game_time)
      .Field("timer_bar", &Template46::timer_bar)
      .Field("restart_on_fail", &Template46::restart_on_fail)
      .Field("show_popup_to_continue", &Template46::show_popup_to_continue)
      .Field("scene_link_on_failure", &Template46::scene_link_on_failure)
      .Method("EndGame", &Template46::EndGame)
      .Method("FreezeEnded", &Template46::FreezeEnded)
      .Method("TimeOut", &Template46::TimeOut)
      .Method("ContinueGame", &Template46::ContinueGame);
}

using Event = PlayObj::Event;

// ---- Start ----

void Template46::OnFirstFrame() {
  Template::OnFirstFrame();
  cups.clear();
  // Every cup index in this class is a position in this list, so its order must not change during
  // a game.
  for (auto* cup : engine::Engine::Current().FindComponentsOfType<Template46PlayCup>())
    cups.push_back(cup->HandleAs<Template46PlayCup>());
  // Two equal indices stand for no earlier swap: a cup is never its own partner, so
  // RandomSecondCup excludes nothing more.
  last_cup = last_cup2 = 0;
  shuffle_state = STAT_LEVEL_NOT_STARTED;
  auto* source = object().GetComponent<engine::AudioSource>();
  if (!source) source = object().AddComponent<engine::AudioSource>();
  audioSource = source->HandleAs<engine::AudioSource>();
}

Template46PlayCup* Template46::Cup(int index) const {
  // Callers rely on null for an index out of range, and treat an empty handle the same way.
  if (index < 0 || index >= static_cast<int>(cups.size())) return nullptr;
  return cups[static_cast<std::size_t>(index)].get();
}

int Template46::Random(int min, int max) {
  return randomRange ? randomRange(min, max) : engine::Engine::Current().random().Range(min, max);
}

void Template46::StartGame() {
  const int count = static_cast<int>(cups.size());
  if (random_target_position) {
    for (int i = 1; i < count; ++i)
      if (auto* cup = Cup(i)) cup->correct_cup = false;
    // The range leaves the last cup out.
    correct_cup_numb = Random(0, count - 1);
    if (auto* cup = Cup(correct_cup_numb)) {
      cup->correct_cup = true;
      Template46PlayTarget* hidden = target.get();
      engine::SpriteRenderer* cupSprite = cup->spriteRenderer.get();
      engine::SpriteRenderer* targetSprite = hidden ? hidden->Renderer() : nullptr;
      // A cup drawn below the target would not cover it, so the two trade orders: cup 2 and target
      // 5 become cup 5 and target 2.
      if (cupSprite && targetSprite && cupSprite->sortingOrder < targetSprite->sortingOrder)
        std::swap(cupSprite->sortingOrder, targetSprite->sortingOrder);
    }
  } else {
    // Here the flags set on the cups decide. If several cups are flagged the last one wins, and if
    // none is the index keeps its value.
    for (int i = 0; i < count; ++i)
      if (auto* cup = Cup(i); cup && cup->correct_cup) correct_cup_numb = i;
  }
  Template46PlayCup* right = Cup(correct_cup_numb);
  if (right) {
    if (auto* hidden = target.get()) hidden->ShowOrHideTarget(*right, true);
    if (const PlayObj* item = right->playObj.get()) {
      first_cup_x = item->m_position.x;
      first_cup_y = item->m_position.y;
    }
  }
  shuffle_state = STAT_LEVEL_STARTED;
  // These two are shared by all cups. A target of height 2 gives a lift of 5, and a cup_speed of
  // 500 gives a lift speed of 5.
  Template46PlayCup::LIFT_HEIGHT = (target ? target->height : 0) + 3;
  Template46PlayCup::LIFT_SPEED = cup_speed / 100;
  // The colliders stay off until STAT_NOT_SHUFLING finds no swap left, so cups cannot be pressed
  // while they are being mixed.
  DisableCupsClick();
}

// ---- Swaps ----

void Template46::RandomShuffle(int firstCup) {
  const int count = static_cast<int>(cups.size());
  const int c = firstCup == -1 ? Random(0, count - 1) : firstCup;
  random_cup = c;
  random_cup2 = RandomSecondCup(c);
  Template46PlayCup* first = Cup(random_cup);
  Template46PlayCup* second = Cup(random_cup2);
  // Leaving here changes neither shuffle_state nor the number of swaps left, so the next frame
  // tries again.
  if (!first || !second || !first->playObj || !second->playObj) return;
  // Both starting places are kept because OnFrame ends the swap when each cup stands exactly where
  // the other began.
  const engine::Vector3 a = first->playObj->m_position;
  const engine::Vector3 b = second->playObj->m_position;
  first_cup_x = a.x;
  first_cup_y = a.y;
  second_cup_x = b.x;
  second_cup_y = b.y;
  // The cups travel on a circle around their midpoint. For cups at x = 0 and x = 4 on one height,
  // the centre is 2 and the radius 2; the second cup starts at 0 degrees and the first at 180, so
  // both begin where they already stand.
  const float cx = (a.x + b.x) / 2;
  const float cy = (a.y + b.y) / 2;
  const float r = std::hypot(b.x - a.x, b.y - a.y) / 2;
  constexpr float kDegreesPerRadian = 180 / 3.1415927f;

  const float towardSecond = std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian;
  // angle moves on each frame, while angle_completed keeps the start from which the half turn is
  // measured.
  second->angle = second->angle_completed = towardSecond;
  second->c_x = cx;
  second->c_y = cy;
  second->radius = r;
  second->cup_speed = cup_speed;
  // The end is the other cup's x and y with this cup's own z, so a swap does not change depth.
  second->anim_end = engine::Vector3(a.x, a.y, b.z);

  const float towardFirst = std::atan2(a.y - b.y, a.x - b.x) * kDegreesPerRadian;
  first->angle = first->angle_completed = towardFirst;
  first->c_x = cx;
  first->c_y = cy;
  first->radius = r;
  first->cup_speed = cup_speed;
  first->anim_end = engine::Vector3(b.x, b.y, a.z);

  RearrangeObjects(random_cup, random_cup2);
  shuffle_state = STAT_SHUFLING;
  // This must come before the movement starts, because OnFrame takes the turning direction from
  // the count that remains.
  how_many_times_shuffle -= 1;
  PlaySound(shuffle_sound);
}

int Template46::RandomSecondCup(int firstCup) {
  const int count = static_cast<int>(cups.size());
  // With two cups the partner can only be the other one.
  if (count < 3) return firstCup == 0 ? 1 : 0;
  std::vector<int> candidates;
  for (int i = 0; i < count; ++i) {
    if (i == firstCup) continue;
    // The last pair is barred in both orders: after a swap of 1 and 2, cup 1 may not take 2 and
    // cup 2 may not take 1.
    if (firstCup == last_cup && i == last_cup2) continue;
    if (firstCup == last_cup2 && i == last_cup) continue;
    candidates.push_back(i);
  }
  const int n = static_cast<int>(candidates.size());
  // Short lists are settled without a draw. With three cups, first cup 1 and last pair 1 and 0,
  // only cup 2 remains and is taken.
  if (n < 3) return candidates.empty() ? (firstCup == 0 ? 1 : 0) : candidates.front();
  return candidates[static_cast<std::size_t>(Random(0, n - 2))];
}

void Template46::RearrangeObjects(int a, int b) {
  // A lift passes -1 for `b` and raises its cup regardless; a swap changes the drawing order only
  // when active_objects_on_top is set.
  if (b != -1 && !active_objects_on_top) return;
  int highest = std::numeric_limits<int>::min();
  for (const auto& handle : cups)
    if (const Template46PlayCup* cup = handle.get(); cup && cup->spriteRenderer)
      highest = std::max(highest, cup->spriteRenderer->sortingOrder);
  // The lowest int still being there means no cup has a sprite, so there is no order to hand out.
  if (highest == std::numeric_limits<int>::min()) return;
  if (auto* cup = Cup(a); cup && cup->spriteRenderer) cup->spriteRenderer->sortingOrder = highest;
  if (auto* cup = Cup(b); cup && cup->spriteRenderer) cup->spriteRenderer->sortingOrder = highest - 1;
}

bool Template46::IsCupAnimPlaying() {
  for (std::size_t i = 1; i < cups.size(); ++i) {
    Template46PlayCup* cup = cups[i].get();
    auto* controller = cup ? cup->animator.get() : nullptr;
    if (!controller) continue;
    const auto& slots = controller->animationsSlots();
    // True keeps OnFrame waiting in STAT_LEVEL_STARTED. A controller without slots also gives
    // true, because none_of holds for an empty range.
    if (std::none_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.isPlaying(); })) return true;
  }
  return false;
}

// ---- Choosing ----

void Template46::LiftCup(int index) {
  if (Template46PlayCup* cup = Cup(index)) cup->Lift();
  RearrangeObjects(index, -1);
}

void Template46::Choose() {
  Template46PlayCup* right = Cup(correct_cup_numb);
  for (int i = 0; i < static_cast<int>(cups.size()); ++i) {
    Template46PlayCup* cup = Cup(i);
    if (!cup) continue;
    // A tap counts only for a cup at rest and while no wrong choice is pending. If several cups
    // were touched, the lowest index is taken, since the branch returns.
    if (cup->cup_touched && !choice_made && cup->lift_state == Template46PlayCup::LIFT_NONE) {
      selected_cup = i;
      // The lift measures its height from start_y, so this must be stored before LiftCup.
      if (cup->playObj) cup->start_y = cup->playObj->m_position.y;
      if (cup->correct_cup) {
        CorrectChoice(i);
        LiftCup(i);
      } else {
        touched_cup = i;
        LiftCup(i);
        WrongChoice(i);
      }
      return;
    }
    // A cup that has come down from a lift carries STAT_CUP_SHUFFLE. With shuffle_on_wrong the
    // first such cup starts the reveal and sets shuffle_now; the next one found then starts a new
    // round of swaps.
    if (cup->state == Template46PlayCup::STAT_CUP_SHUFFLE && !shuffle_now) {
      if (shuffle_on_wrong) {
        // The reveal: the right cup lifts to show where the target was.
        cup->state = Template46PlayCup::STAT_CUP_IDLE;
        if (right)
          if (auto* hidden = target.get()) hidden->ShowOrHideTarget(*right, true);
        shuffle_now = true;
        selected_cup = correct_cup_numb;
        LiftCup(correct_cup_numb);
      }
    } else if (cup->state == Template46PlayCup::STAT_CUP_SHUFFLE && shuffle_now) {
      how_many_times_shuffle = how_many_times_shuffle_if_fail;
      cup->state = Template46PlayCup::STAT_CUP_IDLE;
      // hint_enabled would hold the game in STAT_NOT_SHUFLING, so it is cleared to let the new
      // round end in choosing.
      hint_enabled = false;
      shuffle_now = false;
      shuffle_state = STAT_NOT_SHUFLING;
    } else if (!shuffle_now) {
      const Template46PlayCup* wrong = Cup(touched_cup);
      if (wrong && wrong->state == Template46PlayCup::STAT_CUP_SHUFFLE && !shuffle_on_wrong && choice_made) {
        choice_made = false;
        for (int k = 1; k < static_cast<int>(cups.size()); ++k)
          if (auto* other = Cup(k)) other->cup_touched = false;
      }
    }
  }
}

void Template46::CorrectChoice(int index) {
  Template46PlayCup* cup = Cup(index);
  if (!cup) return;
  cup->CorrectAction();
  if (auto* item = cup->playObj.get()) item->TriggerEvent(Event::CORRECT);
  if (Template46PlayCup* right = Cup(correct_cup_numb))
    if (auto* hidden = target.get()) hidden->ShowOrHideTarget(*right, true);
  // OnFrame has no step for this state, so no more taps or swaps are handled. The cup still
  // finishes its lift, which runs in its own OnFrame.
  shuffle_state = STAT_LEVEL_END;
  PlayEndAnimationsAndSounds();
}

void Template46::WrongChoice(int index) {
  Template46PlayCup* cup = Cup(index);
  if (!cup) return;
  cup->WrongAction();
  if (auto* item = cup->playObj.get()) item->TriggerEvent(Event::WRONG);
  // The reveal in Choose lifts the right cup without setting start_y, so its present height is
  // stored here.
  if (Template46PlayCup* right = Cup(correct_cup_numb); right && right->playObj)
    right->start_y = right->playObj->m_position.y;
  choice_made = true;
  StartRoutine(FreezeFor(1));
}

engine::Routine Template46::FreezeFor(float seconds) {
  // Leaving STAT_ENABLED stops the timer and the choosing during the wait, while the cups keep
  // moving by themselves.
  state = STAT_FREEZE;
  co_await engine::WaitSeconds{seconds};
  auto& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().buildIndex());
}

void Template46::DisableCupsClick() {
  for (const auto& handle : cups)
    if (Template46PlayCup* cup = handle.get())
      for (auto* collider : cup->object().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
}

void Template46::EnableCupsClick() {
  for (const auto& handle : cups)
    if (Template46PlayCup* cup = handle.get())
      for (auto* collider : cup->object().GetComponents<engine::Collider2D>()) collider->SetEnabled(true);
}

// ---- Timer, failure and the scene's operations ----

void Template46::UpdateTimer() {
  if (!timer_enabled) return;
  game_time -= engine::GetTime().deltaTime;
  SpriteProgressBar* bar = timer_bar.get();
  // Without a bar the time still runs down, but it is the bar that decides when time is up.
  if (!bar) return;
  // The bar takes the share of time left: 15 of 60 gives 0.25. total_game_time must not be zero
  // when there is a bar.
  bar->SetValue(game_time / total_game_time);
  if (state == STAT_ENABLED && bar->IsDone()) ApplyFailure();
}

void Template46::ApplyFailure() {
  // The first setting that applies wins. With a failure link and neither flag set, the state stays
  // as it was.
  if (restart_on_fail)
    state = STAT_FAILED;
  else if (show_popup_to_continue)
    state = STAT_PURCHASE_LIVE;
  else if (scene_link_on_failure == 0)
    state = STAT_FAILED;
}

void Template46::EndGame(bool completed) {
  if (completed)
    state = STAT_TIMEOUT;
  else
    ApplyFailure();
}

void Template46::ContinueGame(bool continueGame) {
  if (!continueGame || !timer_enabled) return;
  // Only the time and the bar are refilled; the template's state is not touched here.
  game_time = total_game_time;
  if (auto* bar = timer_bar.get()) bar->ResetTimer();
}

void Template46::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = audioSource.get();
  // A clip asked for while the source is busy is dropped, not queued.
  if (!clip || !source || source->isPlaying()) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}

bool Template46::SoundsAndAnimationsEndedIn() {
  if (AudioPlayer::IsAudioPlaying()) return false;
  for (auto* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>()) {
    // Objects that are disabled, inactive or without an animator do not hold back the end of the
    // scene.
    if (!obj->enabled() || !obj->object().activeInHierarchy() || !obj->hasAnimator()) continue;
    if (obj->scriptedAnimator()->HasPlayingExcept(false, {Event::START, Event::IDLE, Event::INTERACTIVE})) return false;
  }
  return true;
}

// ---- The frame ----

void Template46::OnFrame() {
  Template::OnFrame();
  if (state != STAT_ENABLED) return;
  UpdateTimer();
  Template46PlayCup* right = Cup(correct_cup_numb);
  switch (shuffle_state) {
    case STAT_LEVEL_NOT_STARTED:
      StartGame();
      break;
    case STAT_LEVEL_STARTED:
      // The first swap or lift waits here until the cups' animations have begun.
      if (IsCupAnimPlaying()) break;
      if (!random_target_position) {
        RandomShuffle(-1);
      } else if (right && right->playObj) {
        // With a random place the child first sees the target: the right cup lifts, and
        // STAT_NOT_SHUFLING waits for it to come down before the first swap.
        right->start_y = right->transform().position().y;
        LiftCup(correct_cup_numb);
        shuffle_state = STAT_NOT_SHUFLING;
      }
      break;
    case STAT_SHUFLING: {
      if (right)
        if (auto* hidden = target.get()) hidden->ShowOrHideTarget(*right, false);
      // Touches recorded before or during a swap are wiped, or Choose would later take them as a
      // choice.
      for (const auto& handle : cups)
        if (Template46PlayCup* cup = handle.get()) cup->cup_touched = false;
      Template46PlayCup* first = Cup(random_cup);
      Template46PlayCup* second = Cup(random_cup2);
      if (!first || !second || !first->playObj || !second->playObj) break;
      // Both cups' logical positions: the transform carries the offsets of their animations.
      const engine::Vector3& a = first->playObj->m_position;
      const engine::Vector3& b = second->playObj->m_position;
      // Exact comparison works because GoToWithCircle finishes by copying anim_end, which holds
      // these same floats.
      if (a.x == second_cup_x && a.y == second_cup_y && b.x == first_cup_x && b.y == first_cup_y) {
        last_cup = random_cup;
        last_cup2 = random_cup2;
        shuffle_state = STAT_NOT_SHUFLING;
      } else {
        // The count stays fixed during a swap, so the direction does too, and it turns round from
        // one swap to the next: 3 left gives -1, 2 left gives 1.
        const int direction = how_many_times_shuffle % 2 != 0 ? -1 : 1;
        first->GoToWithCircle(direction);
        second->GoToWithCircle(direction);
      }
      break;
    }
    case STAT_NOT_SHUFLING:
      choice_made = false;
      if (right && right->lift_state == Template46PlayCup::LIFT_NONE) {
        if (how_many_times_shuffle >= 2) {
          RandomShuffle(-1);
        } else if (how_many_times_shuffle == 1) {
          // The final swap starts from the right cup, so that cup is sure to move in it.
          RandomShuffle(correct_cup_numb);
        } else {
          // With hint_enabled this step repeats every frame, so enabling the colliders must bear
          // being called again.
          EnableCupsClick();
          // Choosing begins from a step that began no swap, so the last swap plays out first.
          if (!hint_enabled) shuffle_state = STAT_TARGET_HIDDEN;
        }
      }
      break;
    case STAT_TARGET_HIDDEN:
      Choose();
      break;
    default:
      break;
  }
}

}  // namespace Vantor
