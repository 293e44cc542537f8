/*
 * Runs the round of the mole game: it gathers the moles and lives, counts the time down and keeps
 * a routine going that sends up the moles that are down. A mole handles its own movement and
 * payment and then reports the tap to LayerClicked, which deals with sounds, counters and lives.
 * Time running out leads to TimeOut, and losing the last life leads to RestartScene. The frame
 * update and the display routine share `game_time` and `state`, and both can call TimeOut.
 */
#include "templates/play/template38.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/game_manager.h"
#include "framework/object_sub_type.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template38);

// The mole list, the lives, the next button and the audio source are not described here, because
// OnFirstFrame finds them in the running scene.
void Template38::Describe(engine::ComponentBuilder<Template38>& d) {
  d.Field("positions", &Template38::positions)
      .Field("default_anim_timer", &Template38::default_anim_timer)
      .Field("default_hide_timer", &Template38::default_hide_timer)
      .Field("default_display_timer", &Template38::default_display_timer)
      .Field("max_display_time", &Template38::max_display_time)
      .Field("display_time", &Template38::display_time)
      .Field("difficulty", &Template38::difficulty)
      .Field("setting_background_is_wrong", &Template38::setting_background_is_wrong)
      .Field("neutral", &Template38::neutral)
      .Field("cards_left", &Template38::cards_left)
      .Field("setting_clicked_disappears", &Template38::setting_clicked_disappears)
      .Field("num_wrong_objects", &Template38::num_wrong_objects)
      .Field("game_time", &Template38::game_time)
      .Field("last_live_time", &Template38::last_live_time)
      .Field("live_resource", &Template38::live_resource)
      .Field("game_completed", &Template38::game_completed)
      .Field("random_pos", &Template38::random_pos)
      .Field("show_first_card", &Template38::show_first_card)
      .Field("progress_bar", &Template38::progress_bar)
      .Field("timer_bar", &Template38::timer_bar)
      .Field("total_game_time", &Template38::total_game_time)
      .Field("next_card_time", &Template38::next_card_time)
      .Field("swap_scales", &Template38::swap_scales)
      .Field("remove_hp_on_miss", &Template38::remove_hp_on_miss)
      .Field("timer_enabled", &Template38::timer_enabled)
      .Field("show_popup_to_continue", &Template38::show_popup_to_continue)
      .Field("correct_sound", &Template38::correct_sound)
      .Field("wrong_sound", &Template38::wrong_sound)
      .Field("click_screen_snd", &Template38::click_screen_snd);
}

namespace {

int SiblingIndex(const engine::Object& o) { return o.transform().GetSiblingIndex(); }

}  // namespace

// The layers, the state and the lives must be in place before DisplayMoles at the end, since the
// routine it starts walks the layers and reads the state.
void Template38::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  layers.clear();
  for (Template38Layer* layer : e.FindComponentsOfType<Template38Layer>())
    layers.push_back(layer->HandleAs<Template38Layer>());
  state = STAT_ENABLED;
  if (auto* source = object().GetComponent<engine::AudioSource>())
    audioSource = source->HandleAs<engine::AudioSource>();
  if (engine::Object* next = engine::Object::Find("btn_next")) {
    if (auto* obj = next->GetComponent<PlayObj>()) btnNext = obj->HandleAs<PlayObj>();
    next->SetActive(false);
  }
  std::vector<PlayObj*> found;
  for (PlayObj* obj : e.FindComponentsOfType<PlayObj>())
    if (obj->object().name() == "live") found.push_back(obj);
  // DecrementLives takes from the back, so this order decides which life goes first: with sibling
  // indexes 2, 5 and 7, the life at 7 is lost first. The sort is stable, so lives with equal
  // indexes, as under different parents, keep the order they were found in.
  std::stable_sort(found.begin(), found.end(), [](const PlayObj* a, const PlayObj* b) {
    return SiblingIndex(a->object()) < SiblingIndex(b->object());
  });
  lives.clear();
  for (PlayObj* obj : found) lives.push_back(obj->HandleAs<PlayObj>());
  restricted_by_lives = !lives.empty();
  DisplayMoles();
}

void Template38::OnFrame() {
  Template::OnFrame();
  const float dt = engine::GetTime().deltaTime;
  // Keeps falling below zero after the time is up, which is why the bar's value is clamped. With
  // 45 of 60 seconds left the bar stands at 0.75.
  game_time -= dt;
  next_card_time -= dt;
  // The bar shows the time left after this frame, so it is below full from the first frame on (a
  // bar at full counts as done and stops moving) and never below empty; a game without a full time
  // shows an empty bar rather than dividing by it.
  if (SpriteProgressBar* bar = timer_bar.get())
    bar->SetValue(total_game_time > 0 ? std::clamp(game_time / total_game_time, 0.0f, 1.0f) : 0.0f);
  // Calls TimeOut only while the scene is still in its enabled state. MolesDisplayingRoutine makes
  // the same check before its own call.
  if (state == STAT_ENABLED && game_time <= 0) {
    next_card_time = 100;
    TimeOut();
  }
}

// Handles whose mole is gone are not counted. A mole still counts while it sinks, since its flag
// is cleared when it arrives at the bottom.
int Template38::VisibleCardsCount() const {
  return static_cast<int>(std::count_if(layers.begin(), layers.end(),
                                        [](const engine::Handle<Template38Layer>& l) { return l && l->IsVisible(); }));
}

void Template38::DisplayMoles() { StartRoutine(MolesDisplayingRoutine()); }

// Each pass goes through the moles in order and skips those that are up. With three moles down and
// a `display_time` of 0.5, they are sent up at 0, 0.5 and 1 second. The clock is read only between
// passes, so a pass that has begun still shows its remaining moles after time has run out, and the
// routine ends once the last of them is down.
engine::Routine Template38::MolesDisplayingRoutine() {
  while (true) {
    if (VisibleCardsCount() == 0 && game_time <= 0) {
      if (state == STAT_ENABLED) TimeOut();
      co_return;
    }
    // The index and size are checked afresh after each wait, so the loop holds no iterator that a
    // change to the list could invalidate.
    for (std::size_t i = 0; i < layers.size(); ++i) {
      Template38Layer* layer = layers[i].get();
      if (!layer || layer->IsVisible()) continue;
      layer->ShowUp();
      co_await engine::WaitSeconds{display_time};
    }
    // When all moles are up the inner loop finishes without waiting. Without this pause the outer
    // loop would then spin forever inside a single frame.
    co_await engine::WaitFrame{};
  }
}

// By the time this runs the mole has already paid its coins and experience and started to sink,
// whatever its subtype. A mole without a play object gets no further reaction.
void Template38::LayerClicked(Template38Layer& layer) {
  PlayObj* obj = layer.playObj.get();
  if (!obj) obj = layer.object().GetComponent<PlayObj>();
  if (!obj) return;
  switch (obj->subtype) {
    case ObjectSubType::TYPE_LIVE:
      ++correct_actions;
      [[fallthrough]];
    case ObjectSubType::TYPE_CORRECT_OBJECT:
      PlaySound(layer.correct_sound);
      break;
    case ObjectSubType::TYPE_WRONG_OBJECT:
      ++wrong_actions;
      if (remove_hp_on_miss) DecrementLives();
      PlaySound(layer.wrong_sound);
      obj->TriggerEvent(PlayObj::Event::WRONG);
      break;
    default:
      break;
  }
}

void Template38::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = audioSource.get();
  if (clip && source) source->PlayOneShot(clip);
}

// Drops handles to lives that no longer exist, then takes the last one left. It leaves the list
// before its END animation starts, so lives_left() is already lower while it plays.
void Template38::DecrementLives() {
  while (!lives.empty() && !lives.back()) lives.pop_back();
  // Covers a scene that has no lives, where wrong taps cost nothing, and also further wrong taps
  // after the last life, which cannot start a second restart while its END animation is still
  // playing.
  if (lives.empty()) return;
  engine::Handle<PlayObj> life = lives.back();
  lives.pop_back();
  if (life->HasAnimationSlot(PlayObj::Event::END)) {
    life->TriggerEvent(PlayObj::Event::END);
    if (lives.empty()) StartRoutine(RestartSceneRoutine(life));
    return;
  }
  engine::Remove(&life->object());
  if (lives.empty()) RestartScene();
}

// Lets the last life finish its animation before the scene reloads. The handle is passed by value,
// so it stays valid across the waits, and if the life is removed meanwhile the loop ends and the
// restart still happens.
engine::Routine Template38::RestartSceneRoutine(engine::Handle<PlayObj> life) {
  while (PlayObj* obj = life.get()) {
    if (obj->AnimationsEnded()) break;
    co_await engine::WaitFrame{};
  }
  RestartScene();
}

// Reloads the active scene by its name, so lives, time and moles start over from the scene's own
// values. The fade call is skipped when there is no game manager.
void Template38::RestartScene() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().name());
  if (GameManager* manager = GameManager::instance.get()) manager->ForceFadeIn(false);
}

}  // namespace Vantor
