/*
 * Runs a scene from setup to the loading of the next one. Creation makes the template the active
 * one and applies redirects; the first frame collects the play objects, wires the buttons and
 * starts the sound. After that `state` steers the flow: ending the scene renders the smart
 * objects, starts the closing sounds and animations and sets STAT_TIMEOUT, and the per-frame hook
 * waits until they finish before it records the completion and loads a scene. The home button only
 * leaves a note of the destination, which that hook reads later.
 */
#include "framework/template.h"

#include <algorithm>
#include <cmath>

#include "ads/google_analytics.h"
#include "animation/smart_object_generator_template45.h"
#include "core/saved_data.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/random_source.h"
#include "engine/render/renderer.h"
#include "engine/scene_manager.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/play_obj_roles.h"
#include "framework/scene_lock_data.h"
#include "framework/scene_road_links.h"
#include "framework/scene_status_list.h"
#include "framework/set_scene_completed.h"
#include "framework/status_bar_controller.h"
#include "framework/template_kind.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(TemplateBase, "Vantor.TemplateBase");
ENGINE_REGISTER_COMPONENT_AS(Template, "Vantor.Template");

engine::Handle<Template> Template::activeInstance;

// `activeInstance` is static and belongs to no engine instance, so it needs a reset of its own.
ENGINE_ON_STARTUP_RESET(&Template::ResetForTests);

namespace {

engine::Scene& ActiveScene() { return engine::Engine::Current().scenes().activeScene(); }

// The scene's completion flag, when it has a component for it.
void MarkSceneCompleted() {
  if (auto* completed = engine::Engine::Current().FindComponentOfType<SetSceneCompleted>()) completed->Set();
}

// Null both when no object has the name and when the object found carries no PlayObj.
PlayObj* PlayObjOf(const std::string& objectName) {
  engine::Object* obj = engine::Object::Find(objectName);
  return obj ? obj->GetComponent<PlayObj>() : nullptr;
}

// SceneRoadLinks::playSound is a hook that may be unset; the sound is then skipped.
void PlaySound(PlayObj& owner, const std::shared_ptr<PlayObj::ApixSound>& sound) {
  if (sound && SceneRoadLinks::playSound) SceneRoadLinks::playSound(owner, *sound);
}

}  // namespace

// ---- Creation and first frame ----

void Template::OnCreate() {
  auto& engine = engine::Engine::Current();
  const auto templates = engine.FindComponentsOfType<Template>(true);
  // One template that takes multi-touch is enough to switch it on; otherwise it is switched off
  // here, so a setting from an earlier scene does not carry over.
  engine.input().multiTouchEnabled = std::any_of(templates.begin(), templates.end(), [](const Template* t) {
    const TemplateKind* kind = TemplateKind::Of(t);
    return kind && kind->TakesMultiTouch();
  });
  activeInstance = HandleAs<Template>();
  GameManager::TryRebuildMapQueueWith(ActiveScene().buildIndex());
  if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = engine::Color(0, 0, 0, 1);
  CheckSkip();
  // Must happen before ChangeSoundtrack, which looks only at the list and not at the single
  // `soundtrack`.
  if (soundtracks.empty() && soundtrack) soundtracks.push_back(soundtrack);
  // Rules run in order and each match overwrites `nextScene`, so the last matching rule wins.
  for (const auto& rule : redirectRules) TryApplyRedirect(rule);
}

void Template::OnRemoved() { activeInstance.reset(); }

void Template::OnFirstFrame() {
  auto& engine = engine::Engine::Current();
  Kestrova::Ads::GoogleAnalytics::TrackPageview(ActiveScene().name());
  if (engine::Object* particles = engine::Object::Find("template_particles")) {
    if (auto* controller = particles->GetComponent<Kestrova::Particles::ParticlePresetController>())
      templateParticlesController = controller->HandleAs<Kestrova::Particles::ParticlePresetController>();
  }

  // Collected before the pause screen is deactivated below, because this search is made without
  // the flag that includes inactive objects.
  objects.clear();
  for (auto* obj : engine.FindComponentsOfType<PlayObj>()) objects.push_back(obj->HandleAs<PlayObj>());
  buttons.clear();

  // The pause and continue buttons are wired only in a scene that has a "game_paused" object. The
  // screen is hidden last, after the buttons have been looked up.
  if (engine::Object* paused = engine::Object::Find("game_paused")) {
    pauseScreen = paused->handle();
    if (PlayObj* button = PlayObjOf("btn_continue")) {
      btnContinue = button->HandleAs<PlayObj>();
      button->onClick = [this] { OnContinueButtonClick(); };
    }
    if (PlayObj* button = PlayObjOf("btn_pause")) {
      btnPause = button->HandleAs<PlayObj>();
      button->onClick = [this] { OnPauseButtonClick(); };
    }
    paused->SetActive(false);
  }
  if (PlayObj* home = PlayObjOf("btn_home")) {
    btnHome = home->HandleAs<PlayObj>();
    // OnHomeButtonClick switches this collider off again once the button has been used.
    home->object().AddComponent<engine::CircleCollider2D>();
    home->onClick = [this] { OnHomeButtonClick(); };
  }

  EnableCoinsBar(true);
  EnableLevelUpBar(true);

  // A name containing "btn" makes a play object a button even when its `isButton` is false.
  for (const auto& handle : objects)
    if (PlayObj* obj = handle.get(); obj && (obj->isButton || obj->object().name().find("btn") != std::string::npos))
      buttons.push_back(handle);

  if (GameManager* manager = GameManager::instance.get()) manager->transform().SetPosition(engine::Vector3(0, 0, -9));

  // The frame-change rule of the play objects reads this back with the same float rounding.
  const Template* onCamera = this;
  // The key uses the id of the template on the main camera when there is one, which may be a
  // different template from this one.
  if (engine::Camera* camera = engine::Camera::main())
    if (const Template* t = camera->object().GetComponent<Template>()) onCamera = t;
  const double sinceEpoch = static_cast<double>(engine.clock().UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
                            static_cast<double>(engine::DateTime::kTicksPerSecond);
  // Near 1.7 billion a float moves in steps of 128, so 1700000050 seconds becomes 1700000000.
  // Computing this in double would store a different number from the one the reader works out.
  const float seconds = std::floor(static_cast<float>(sinceEpoch));
  Kestrova::SavedData::SetString("change_frame_scene_id_" + onCamera->sceneID,
                                 onCamera->sceneID + "," + std::to_string(static_cast<long long>(seconds)));

  OnSceneFadeInEnd();
  // Runs after the redirects of OnCreate, so a non-empty `randomScenes` replaces the scene a
  // redirect chose.
  SetRandomNextScene();
}

// Only a rule whose status is COMPLETED can redirect; a rule with another status leaves
// `nextScene` alone.
void Template::TryApplyRedirect(const RedirectRule& rule) {
  if (SceneStatusList::GetSceneStatus(rule.sceneTitle, rule.onSceneStatus) &&
      rule.onSceneStatus == SceneStatusList::SceneStatus::COMPLETED)
    nextScene = rule.redirectSceneTitle;
}

// Does nothing here. When `state` is STAT_SKIP, OnFrame moves on to the next scene without the end
// sounds and animations.
void Template::CheckSkip() {}

void Template::OnSceneFadeInEnd() {
  if (introSound) {
    // The intro plays from a source on the template's own object, so ChangeSoundtrack, which
    // handles the game manager's sources, does not stop it.
    auto* source = object().AddComponent<engine::AudioSource>();
    source->clip = introSound;
    source->loop = false;
    source->Play();
  }
  ChangeSoundtrack();
}

// ---- Soundtrack ----

void Template::ChangeSoundtrack() {
  // The sources live on the game manager's object and not on the template. For example, with A and
  // B playing and a scene that lists B and C, A is stopped and removed, B plays on without a
  // restart, and C gets a new looping source.
  GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  const auto ours = [this](const std::shared_ptr<engine::AudioClip>& clip) {
    return clip && std::find(soundtracks.begin(), soundtracks.end(), clip) != soundtracks.end();
  };
  for (auto* source : manager->object().GetComponents<engine::AudioSource>())
    if (!ours(source->clip)) source->Stop();
  // With no clips of its own the scene leaves the choice to the manager; `ours` is then false for
  // every clip, so all the manager's sources have been stopped by now.
  if (manager->soundtracks.empty() || soundtracks.empty()) {
    manager->PlaySoundtrack();
    return;
  }
  auto& list = manager->soundtracks;
  for (auto it = list.begin(); it != list.end();) {
    engine::AudioSource* source = it->get();
    if (source && source->isPlaying() && ours(source->clip)) {
      ++it;
      continue;
    }
    // Drops foreign and silent sources as well as handles whose source is gone. The component is
    // removed before its entry, and erase supplies the next iterator.
    if (source) engine::RemoveImmediate(source);
    it = list.erase(it);
  }
  for (const auto& clip : soundtracks) {
    // Entries added in this loop are checked too, so a clip listed twice is started once.
    const bool playing = std::any_of(list.begin(), list.end(), [&](const auto& s) { return s && s->clip == clip; });
    if (playing) continue;
    auto* source = manager->object().AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    list.push_back(source->HandleAs<engine::AudioSource>());
  }
}

// ---- Buttons ----

void Template::OnPauseButtonClick() {
  if (auto* screen = pauseScreen.get()) screen->SetActive(true);
  // OnFrame acts only on STAT_SKIP and STAT_TIMEOUT, so it does nothing while the scene is paused.
  state = STAT_PAUSED;
  if (auto* home = btnHome.get()) home->inputAllowed = false;
  if (auto* pause = btnPause.get()) pause->inputAllowed = false;
}

void Template::OnContinueButtonClick() {
  if (auto* screen = pauseScreen.get()) screen->SetActive(false);
  state = STAT_ENABLED;
  if (auto* home = btnHome.get()) home->inputAllowed = true;
  if (auto* pause = btnPause.get()) {
    pause->inputAllowed = true;
    PlaySound(*pause, pause->clickSound);
  }
}

void Template::OnHomeButtonClick() {
  PlayEndAnimationsAndSounds();
  const GameManager* manager = GameManager::instance.get();
  // The override applies when no entry scene is required or when the player came from that scene:
  // with "7" required, a `lastSceneID` of "7" uses the override and "8" goes to the last map. A
  // required entry scene without a game manager also leads to the map.
  if (!overrideHomeButton.empty() &&
      (overrideHomeButtonIfEneteredFrom.empty() || (manager && overrideHomeButtonIfEneteredFrom == manager->lastSceneID)))
    goToScene = overrideHomeButton;
  else
    clickedHome = true;
  if (auto* home = btnHome.get())
    if (auto* collider = home->object().GetComponent<engine::CircleCollider2D>()) collider->SetEnabled(false);
}

void Template::OnNextButtonCLick() { PlayEndAnimationsAndSounds(); }

// ---- End of the scene ----

void Template::PlayEndAnimationsAndSounds() {
  // The smart objects are generated before any end animation starts, so their items are collected
  // as play left them.
  GenerateSmartObj();
  for (const auto& handle : objects) {
    PlayObj* obj = handle.get();
    // Handles are checked on each pass because a listed object may have been removed since the
    // first frame, for instance by TidySmartList.
    if (!obj) continue;
    PlaySound(*obj, obj->endSound);
    if (SceneRoadLinks::playEndAnimations) SceneRoadLinks::playEndAnimations(*obj);
    obj->inputAllowed = false;
  }
  TimeOut();
}

void Template::TimeOut() {
  // Set before the lock check, so the scene still ends when there is no lock data or the id is not
  // a number.
  state = STAT_TIMEOUT;
  SceneLockData* locks = SceneLockData::instance.get();
  if (!locks) return;
  try {
    std::size_t used = 0;
    const int id = std::stoi(sceneID, &used);
    // "12" is used up whole and checks scene 12; "12b" stops after two of three characters and
    // checks nothing. std::stoi throws for text without a leading number or outside the int range.
    if (used == sceneID.size()) locks->CheckScene(id);
  } catch (const std::exception&) {
    // A scene id that is not a number has no scene locks.
  }
}

void Template::IncreaseStatusBarOnCorrectAction() {
  for (const auto& rule : statusIncreaseOnCorrectAction) {
    // An amount of 10 raises 0.5 to 0.6, and 0.95 stops at 1. The value is read anew for each
    // rule, so two rules for the same bar add up.
    const float value = StatusBarController::GetStatValue(rule.statusBarID) + static_cast<float>(rule.amount) / 100.0f;
    StatusBarController::SetStatValue(rule.statusBarID, std::clamp(value, 0.0f, 1.0f));
  }
}

bool Template::SoundsAndAnimationsEndedIn() {
  if (AudioPlayer::IsAudioPlaying()) return false;
  // Without the isAnimating hook, silence alone counts as the end.
  if (!SceneRoadLinks::isAnimating) return true;
  for (const auto& handle : objects)
    if (PlayObj* obj = handle.get(); obj && SceneRoadLinks::isAnimating(*obj)) return false;
  return true;
}

void Template::OnFrame() {
  if (state == STAT_SKIP) {
    GameManager::LoadNextScene();
    MarkSceneCompleted();
    // Leaving STAT_SKIP makes this branch run once; otherwise each frame would ask for the next
    // scene again.
    state = STAT_WAITING_NEXT;
  } else if (state == STAT_TIMEOUT && SoundsAndAnimationsEndedIn()) {
    // Also keeps this branch to a single run. The scene name is taken before the load calls,
    // because the active scene may be another one after them.
    state = STAT_COMPLETED;
    const std::string sceneName = ActiveScene().name();
    // Home takes precedence over `goToScene`, and both over the normal next scene.
    if (clickedHome) GameManager::LoadLastMapScene();
    else if (!goToScene.empty()) GameManager::LoadScene(goToScene);
    else GameManager::LoadNextScene();
    SceneStatusList::SetStatusEntry(sceneName, SceneStatusList::SceneStatus::COMPLETED, true);
    MarkSceneCompleted();
  }
}

// ---- Smart objects ----

void Template::GenerateSmartObj() {
  // Generation happens once per template, even if the end is triggered again.
  if (isSmartObjectGenerated) return;
  std::vector<PlayObj*> smart;
  // All smart objects are flagged before the first list is built, so an unfiltered list contains
  // them as well.
  for (auto* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>())
    if (obj->subtype == ObjectSubType::TYPE_SMART_OBJECT) {
      obj->shouldDrawIntoSmart = true;
      smart.push_back(obj);
    }
  for (PlayObj* obj : smart) {
    // A single smart object takes everything meant for drawing. With several, each takes the play
    // objects that share its `drawIntoSmartByID`; one with an empty id falls back to the
    // unfiltered rule.
    const std::string filter = smart.size() > 1 ? obj->drawIntoSmartByID : std::string();
    auto items = GetItemsDrawToSmartList(filter);
    auto generator = engine::Object::Create("smart_obj_generator");
    generator->AddComponent<SmartObjectGeneratorTemplate45>()->GenerateSmart(obj->HandleAs<PlayObj>(), items);
  }
  isSmartObjectGenerated = true;
}

std::vector<engine::Handle<engine::Object>> Template::GetItemsDrawToSmartList(const std::string& filter) {
  std::vector<engine::Handle<engine::Object>> items;
  for (auto* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>()) {
    const std::string& id = obj->drawIntoSmartByID;
    // Without a filter an object is taken if it is flagged, if its id is neither empty, "None" nor
    // "0", or if it has no id but carries DrawnIntoSmartObject. An unflagged object with id "0"
    // stays out.
    const bool take = !filter.empty()
                          ? id == filter
                          : obj->shouldDrawIntoSmart || (!id.empty() && id != "None" && id != "0") ||
                                (id.empty() && obj->object().GetComponent<DrawnIntoSmartObject>() != nullptr);
    if (!take) continue;
    items.push_back(obj->object().handle());
    // Only the PlayObj component is disabled; its object stays active and so passes the activity
    // test in TidySmartList.
    obj->SetEnabled(false);
  }
  // These go into every list, whatever the filter.
  items.insert(items.end(), itemsToDrawInSmart.begin(), itemsToDrawInSmart.end());
  TidySmartList(items);
  return items;
}

void Template::TidySmartList(std::vector<engine::Handle<engine::Object>>& items) {
  // Must come first: the loops below dereference each item without a null check.
  std::erase_if(items, [](const auto& item) { return !item || !item->activeInHierarchy(); });
  for (const auto& item : items) {
    // Strays are gathered before any is detached, because detaching changes the child list being
    // walked.
    std::vector<engine::Object*> strays;
    for (const auto& child : item->children())
      if (std::none_of(items.begin(), items.end(), [&](const auto& other) { return other.get() == child.get(); }))
        strays.push_back(child.get());
    for (auto* child : strays) {
      child->SetParent(nullptr, true);
      engine::Remove(child);
    }
  }
  for (const auto& item : items) {
    PlayObj* obj = item->GetComponent<PlayObj>();
    if (!obj || obj->subtype != ObjectSubType::TYPE_SMART_OBJECT || !obj->overrideSmartDraw) continue;
    if (auto* sprite = obj->m_spriteRenderer.get()) sprite->SetEnabled(false);
    if (auto* mesh = obj->m_meshRenderer.get()) mesh->SetEnabled(false);
  }
}

// ---- Bars, random next scene, scene objects ----

void Template::PlayTemplateEffect(PlayObj::Event key) {
  if (auto* particles = templateParticlesController.get()) particles->PlaySlot(key);
}

void Template::EnableCoinsBar(bool enable) {
  if (auto* coins = engine::Engine::Current().FindComponentOfType<CoinSystem>(true)) {
    if (auto* sprite = coins->object().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(enable);
    for (const auto& child : coins->object().children())
      if (auto* text = child->GetComponent<engine::Renderer>()) text->SetEnabled(enable);
  }
  // Recorded even when the scene has no coin system.
  coinsBarActive = enable;
}

void Template::EnableLevelUpBar(bool enable) {
  // The children are switched rather than the object itself, so the LevelUpSystem stays on an
  // active object.
  if (auto* levels = engine::Engine::Current().FindComponentOfType<LevelUpSystem>(true))
    for (const auto& child : levels->object().children()) child->SetActive(enable);
  levelupBarActive = enable;
}

void Template::EnableAllBars(bool enable) { EnableCoinsBar(enable); }

void Template::SetRandomNextScene() {
  if (randomScenes.empty()) return;
  // The index is used unchecked and relies on Range leaving out its upper bound: three scenes give
  // 0, 1 or 2.
  const int at = engine::Engine::Current().random().Range(0, static_cast<int>(randomScenes.size()));
  nextScene = randomScenes[static_cast<std::size_t>(at)];
}

void Template::SetObjectsActive(bool active) {
  auto& engine = engine::Engine::Current();
  for (auto* root : ActiveScene().GetRootObjects())
    if (root->name() != "camera") root->SetActive(active);
  // Inactive objects are included in the search, as the roots may have been deactivated just
  // above.
  for (auto* source : engine.FindComponentsOfType<engine::AudioSource>(true))
    if (source->clip != soundtrack) source->Stop();
}

bool Template::UseTransition() { return activeInstance && activeInstance->transition; }

bool Template::DontShowAd() { return activeInstance && activeInstance->dontShowAdInScene; }

}  // namespace Vantor
