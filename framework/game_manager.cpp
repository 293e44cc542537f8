/*
 * Carries the player from scene to scene. A request picks a target, starts the fade, asks for an
 * ad and passes the load on as a continuation, which ends in StartSceneLoading. The operation
 * started there is kept in shared state with its activation held; OnFrame releases it once the
 * load is ready and the overlay is idle, then fades the new scene in. Going back relies on the map
 * queue, which must have been fed by TryRebuildMapQueueWith; without it the road leads to build
 * index 1.
 */
#include "framework/game_manager.h"

#include <algorithm>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "framework/bars_container.h"
#include "framework/coin_system.h"
#include "framework/legacy_data_import.h"
#include "framework/level_up_system.h"
#include "framework/scene_road_links.h"
#include "framework/status_bar_controller.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(GameManager, "Vantor.GameManager");

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdLocationKeyword;
using Kestrova::Ads::AdServices;

engine::Handle<GameManager> GameManager::instance;
bool GameManager::hasInstance = false;
float GameManager::border_x = 0;
float GameManager::ratio = 0;
std::shared_ptr<engine::AsyncOperation> GameManager::s_currentSceneOperation;
bool GameManager::s_isLoadingScene = false;
// No queue and an empty queue mean the same to lastMapScene and IsFirstMap.
std::optional<std::vector<int>> GameManager::s_mapSceneQueue;

void GameManager::Describe(engine::ComponentBuilder<GameManager>& d) {
  d.Field("coinsEnabled", &GameManager::coinsEnabled)
      .Field("levelUpEnabled", &GameManager::levelUpEnabled)
      .Field("timerEnabled", &GameManager::timerEnabled)
      .Field("transitionEnabled", &GameManager::transitionEnabled)
      .Field("levelUpScore", &GameManager::levelUpScore)
      .Field("levelIncrementType", &GameManager::levelIncrementType)
      .Field("nextLevelScoreExponential", &GameManager::nextLevelScoreExponential)
      .Field("nextLevelScoreLinear", &GameManager::nextLevelScoreLinear)
      .Field("game_id", &GameManager::game_id)
      .Field("useBetweenScenesInsteadOfBranchEnd", &GameManager::useBetweenScenesInsteadOfBranchEnd)
      .Field("objectsToActivate", &GameManager::objectsToActivate)
      .Method("ActivateObjects", &GameManager::ActivateListedObjects)
      .Method("ForceFadeIn", &GameManager::ForceFadeIn)
      .Method("ForceOverlayAlpha", &GameManager::ForceOverlayAlpha)
      .Method("DontDestroyObj", &GameManager::DontDestroyObj)
      .Method("SetBorders", &GameManager::SetBorders);
}

// ---- Creation ----

void GameManager::OnCreate() {
  // The level settings of this scene's own manager, kept before a later copy removes itself.
  const bool ownLevelUp = levelUpEnabled;
  const int ownLevelUpScore = levelUpScore;
  const std::string ownIncrementType = levelIncrementType;
  const float ownExponential = nextLevelScoreExponential;
  const int ownLinear = nextLevelScoreLinear;

  // An empty handle means no manager is live, so this one takes the role.
  if (!instance) {
    // Set before Init, because the import called there reads game_id through `instance` and does
    // nothing without it.
    instance = HandleAs<GameManager>();
    engine::KeepAcrossLoads(&object());
    Init();
    // Raised only after Init, so that LoadNextScene and the other callers that test it ignore a
    // manager still being set up.
    hasInstance = true;
    FindFadeOverlay();
    if (auto* overlay = fadeOverlay.get()) overlay->SetFade(SceneFadeOverlay::Mode::OUT);
  } else if (instance.get() != this) {
    // Past this point the method uses only the copies above, statics and the engine, since this
    // object has just been removed.
    engine::RemoveImmediate(&object());
  }

  auto& engine = engine::Engine::Current();
  // The live manager's switch decides about coins, even when a later scene's manager carries a
  // different setting.
  if (instance && !instance->coinsEnabled)
    if (auto* coins = engine.FindComponentOfType<CoinSystem>(true)) coins->object().SetActive(false);

  // The bars: the scene's container, or a new "Systems Container"; laid out for this scene's switches.
  BarsContainer* bars = engine.FindComponentOfType<BarsContainer>(true);
  if (!bars) bars = engine::Object::Create(SYSTEMS_CONTAINER_NAME)->AddComponent<BarsContainer>();
  bars->Init();

  // Here the scene's own switch decides, unlike the coins above, so each scene can bring its own
  // thresholds.
  if (ownLevelUp)
    if (auto* levels = engine.FindComponentOfType<LevelUpSystem>(true)) {
      levels->levelUpScore = ownLevelUpScore;
      levels->levelIncrementType = ownIncrementType;
      levels->nextLevelScoreExponential = ownExponential;
      levels->nextLevelScoreLinear = ownLinear;
      // The four settings must be in place before the threshold is worked out, and the bar is
      // filled last, from the finished values.
      levels->CalculateScoreToNextLevel();
      levels->SetProgressBarFillValue();
    }
}

void GameManager::Init() {
  auto& engine = engine::Engine::Current();
  SetSize(engine.screen().width, engine.screen().height);
  engine.application().targetFrameRate = 60;
  CopyAIRVersionData();
}

// Takes an overlay on the manager itself first, then one among its children, and only then adds
// one to the child named "mask". With none of these the handle stays empty.
void GameManager::FindFadeOverlay() {
  auto& self = object();
  if (auto* overlay = self.GetComponent<SceneFadeOverlay>()) {
    fadeOverlay = overlay->HandleAs<SceneFadeOverlay>();
  } else if (auto* child = self.GetComponentInChildren<SceneFadeOverlay>(true)) {
    fadeOverlay = child->HandleAs<SceneFadeOverlay>();
  } else if (auto* mask = self.FindChild(MASK_OBJECT_NAME)) {
    fadeOverlay = mask->AddComponent<SceneFadeOverlay>()->HandleAs<SceneFadeOverlay>();
  }
}

// Needs a live manager for its game_id; without one nothing is imported.
void GameManager::CopyAIRVersionData() {
  if (instance) LegacyDataImport::CopyAIRVersionData(instance->game_id);
}

void GameManager::SetSize(int w, int h) {
  const float width = static_cast<float>(w);
  const float height = static_cast<float>(h);
  if (width / height > 1) {
    // Scales the width to a height of 768 and halves what exceeds 1024. For 1920 x 1080: 768 /
    // 1080 * 1920 = 1365.3, less 1024 is 341.3, so each side gets about 170.7 and ratio is 1.406.
    // At 4:3 the border is 0; landscape screens narrower than that give a negative value.
    border_x = ((768.0f / height) * width - 1024.0f) * 0.5f;
    ratio = height / 768.0f;
  } else {
    // Square and portrait screens get no border, and ratio keeps its earlier value.
    border_x = 0;
  }
}

// ---- The road ----

int GameManager::ActiveBuildIndex() { return engine::Engine::Current().scenes().activeScene().buildIndex(); }

std::string GameManager::ActiveSceneName() { return engine::Engine::Current().scenes().activeScene().name(); }

void GameManager::ShowAdThen(const AdLocationKeyword& location, std::function<void(bool)> continuation) {
  // A false answer means no ad was started, so the continuation has to be run here or the road
  // would stop.
  if (!AdServices::ShowAd(location, continuation)) continuation(false);
}

// Chooses the next scene in a fixed order: the active template's own nextScene, then the reward
// scene when the level bar is full, then the way back to the map.
void GameManager::LoadNextScene() {
  if (!hasInstance) return;
  Template* active = Template::activeInstance.get();
  if (active && !active->nextScene.empty()) {
    LoadScene(active->nextScene);
    return;
  }
  GameManager* live = instance.get();
  LevelUpSystem* levels = engine::Engine::Current().FindComponentOfType<LevelUpSystem>(true);
  // A level system without a first threshold has no full bar.
  if (live && live->levelUpEnabled && levels && levels->levelUpScore > 0 &&
      static_cast<float>(levels->experience) / static_cast<float>(levels->levelUpScore) * 100.0f >= 100.0f &&
      levels->hasRewardScene) {
    // Reached at 100 percent or more, for example with experience 120 against a levelUpScore of
    // 120; 119 still leads to the map.
    LoadScene("Reward");
    return;
  }
  LoadLastMapScene();
}

// Order matters here: the template being left is read and asked for its smart object first, then
// the fade starts, and the load itself waits in the continuation until the ad question is settled.
void GameManager::LoadScene(const std::string& name) {
  Template* active = Template::activeInstance.get();
  GameManager* live = instance.get();
  if (active && hasInstance && live) live->lastSceneID = active->sceneID;
  // Without an active template there is no transition, which also means no ad between scenes
  // further down.
  const bool transition = active && active->transition;
  if (active) active->GenerateSmartObj();
  if (hasInstance && live) live->SetTransition(transition);

  std::function<void(bool)> continuation;
  // An empty name goes back to the map. Otherwise the name is captured by value, because an ad may
  // finish after the caller's string is gone.
  if (name.empty()) continuation = [](bool) { LoadLastMapScene(); };
  else continuation = [name](bool) { StartSceneLoading(name, false, false); };

  const int buildIndex = ActiveBuildIndex();
  // Build indices 0 and 1 ask for the start ad and return before the reasons against an ad are
  // looked at.
  if (buildIndex == 0 || buildIndex == 1) {
    ShowAdThen(AdLocation::KEYWORD_START, continuation);
    return;
  }
  const TemplateKind* leaving = TemplateKind::Of(Template::activeInstance.get());
  // One reason is enough to skip the ad: no transition, the template's own flag, or the kind of
  // template being left.
  const bool noAd = !transition || (active && active->dontShowAdInScene) || (leaving && leaving->ShowsNoAdOnLeaving());
  if (noAd) continuation(false);
  else ShowAdThen(AdLocation::KEYWORD_BETWEEN_SCENES, continuation);
}

void GameManager::LoadLastMapScene() {
  std::function<void(bool)> continuation;
  // On build index 1 there is no map further back, so going back quits. Elsewhere the target is
  // worked out now, not after the ad, so later changes to the queue or the active scene don't
  // alter it.
  if (ActiveBuildIndex() == 1) continuation = [](bool) { engine::Engine::Current().Quit(); };
  else continuation = [target = lastMapScene()](bool) { StartSceneLoading(target, false, false); };
  // Asks for the fade whatever the template's own transition flag says; the manager's
  // transitionEnabled still applies.
  if (hasInstance)
    if (auto* live = instance.get()) live->SetTransition(true);
  ShowAdThen(GetKeyword(), continuation);
}

void GameManager::ReloadScene() {
  // Unlike the other roads, a reload asks for no ad; the fade follows the template's setting.
  if (auto* live = instance.get()) live->SetTransition(Template::UseTransition());
  // allowReload must be true, since the target is the active scene and the load would otherwise be
  // turned down.
  StartSceneLoading(ActiveSceneName(), false, true);
}

void GameManager::TryLoadSceneViaTemplate(const std::string& name) {
  Template* active = Template::activeInstance.get();
  // Going to the scene already active is ignored, so the end animations don't play for nothing.
  if (!hasInstance || !active || name == ActiveSceneName()) return;
  // The target is stored before the end animations start, so it is in place for whatever they lead
  // to. This method itself requests no load.
  active->goToScene = name;
  active->PlayEndAnimationsAndSounds();
}

void GameManager::StartSceneLoading(const std::string& name, bool allowOvertake, bool allowReload) {
  if (ActiveSceneName() == name && !allowReload) return;
  // The engine call is wrapped so that it runs only after the check for a load in progress.
  StartSceneLoading([name] { return engine::Engine::Current().scenes().LoadSceneAsync(name); }, allowOvertake);
}

void GameManager::StartSceneLoading(int buildIndex, bool allowOvertake, bool allowReload) {
  if (ActiveBuildIndex() == buildIndex && !allowReload) return;
  StartSceneLoading([buildIndex] { return engine::Engine::Current().scenes().LoadSceneAsync(buildIndex); },
                    allowOvertake);
}

void GameManager::StartSceneLoading(const std::function<std::shared_ptr<engine::AsyncOperation>()>& load,
                                    bool allowOvertake) {
  // A held operation isn't done, so a second request, such as a double tap, is dropped until the
  // first scene is active. allowOvertake lets the new load replace the remembered one.
  if (s_currentSceneOperation && !s_currentSceneOperation->isDone() && !allowOvertake) return;
  auto operation = load();
  s_currentSceneOperation = operation;
  // The timestamp belongs to the template being left; without one there is nothing to stamp.
  if (Template::activeInstance) StatusBarController::SetTemplateTimestamp();
  if (operation) {
    // Keeps the old scene on screen while loading goes on; OnFrame lifts the hold when the fade
    // has finished.
    operation->SetAllowSceneActivation(false);
    s_isLoadingScene = true;
  }
}

const AdLocationKeyword& GameManager::GetKeyword() {
  if (instance && instance->useBetweenScenesInsteadOfBranchEnd) return AdLocation::KEYWORD_BETWEEN_SCENES;
  return AdLocation::KEYWORD_BRANCH_END;
}

// ---- The map queue ----

void GameManager::TryRebuildMapQueueWith(int buildIndex) {
  // The queue changes only for template kinds that enter it, and not while the main camera carries
  // a random branch map.
  const TemplateKind* active = TemplateKind::Of(Template::activeInstance.get());
  if (!active || !active->EntersMapQueue()) return;
  engine::Camera* camera = engine::Camera::main();
  const TemplateKind* map = camera ? TemplateKind::Of(TemplateKind::MapOn(camera->object())) : nullptr;
  if (map && map->IsRandomBranchMap()) return;
  if (!s_mapSceneQueue) {
    s_mapSceneQueue = std::vector<int>{buildIndex};
  } else {
    // A new map is appended; a known one cuts off what follows it. With {1, 4, 7}, index 9 gives
    // {1, 4, 7, 9}, while index 4 gives {1, 4}, so no map appears twice.
    auto& queue = *s_mapSceneQueue;
    auto at = std::find(queue.begin(), queue.end(), buildIndex);
    if (at == queue.end()) queue.push_back(buildIndex);
    else RemoveMapQueueFrom(static_cast<int>(at - queue.begin()), false);
  }
  // The branch's coin count restarts on a return to a known map as well as on a new one.
  CoinSystem::totalEarnedCoinsInBranch = 0;
}

void GameManager::RemoveMapQueueFrom(int index, bool including) {
  if (!s_mapSceneQueue) return;
  auto& queue = *s_mapSceneQueue;
  // An index outside the queue changes nothing.
  if (index < 0 || index >= static_cast<int>(queue.size())) return;
  // For {1, 4, 7} and index 1, `including` true leaves {1} and false leaves {1, 4}.
  queue.erase(queue.begin() + index + (including ? 0 : 1), queue.end());
}

int GameManager::lastMapScene() {
  if (!s_mapSceneQueue || s_mapSceneQueue->empty()) return 1;
  const auto& queue = *s_mapSceneQueue;
  // Standing on the newest map means going back one further. With {1, 4, 7}, scene 7 leads to 4
  // and a scene outside the queue leads to 7; with only {4}, scene 4 leads to 1.
  if (ActiveBuildIndex() == queue.back()) return queue.size() == 1 ? 1 : queue[queue.size() - 2];
  return queue.back();
}

bool GameManager::IsFirstMap(int buildIndex) {
  // Before a queue exists, every index counts as the first map.
  return !s_mapSceneQueue || s_mapSceneQueue->empty() || s_mapSceneQueue->front() == buildIndex;
}

// ---- Frame step ----

void GameManager::OnFrame() {
  // Only the live manager may drive the shared load state.
  if (instance.get() != this) return;
  auto& engine = engine::Engine::Current();

  if (engine.input().GetKeyDown(engine::KeyCode::Escape)) LoadLastMapScene();

  const auto& current = engine.screen().cutouts;
  // The first frame only records the cutouts; buttons are moved on later changes.
  if (!m_cutoutsSeen) {
    cutouts = current;
    m_cutoutsSeen = true;
  } else if (!current.empty() &&
             (cutouts.empty() || current[0].x != cutouts[0].x || current[0].y != cutouts[0].y)) {
    // A change is judged by the position of the first cutout alone, and an empty list leaves the
    // last known cutouts in place.
    cutouts = current;
    if (Template* active = Template::activeInstance.get())
      for (const auto& button : active->buttons)
        if (auto* obj = button.get(); obj && SceneRoadLinks::carryFromNotch) SceneRoadLinks::carryFromNotch(*obj, cutouts);
  }

  SceneFadeOverlay* overlay = fadeOverlay.get();
  auto operation = s_currentSceneOperation;
  // A load counts as ready from progress 0.9, as its activation is still held. Waiting for an idle
  // overlay hides the scene change behind a completed fade; without an overlay the change comes at
  // once.
  if (s_isLoadingScene && operation && (operation->isDone() || operation->progress() >= 0.9f) &&
      (!overlay || overlay->isIdle())) {
    const Template* active = Template::activeInstance.get();
    // A reveal is due only if the overlay has covered the screen and the template isn't in its
    // skip state.
    if (overlay && overlay->isFadeIn() && !(active && active->state == Template::STAT_SKIP)) scene_loaded = true;
    operation->SetAllowSceneActivation(true);
    s_isLoadingScene = false;
  }

  // The cover lifts only when activation has finished, which may be some frames after the release
  // above.
  if (scene_loaded && operation && operation->isDone()) {
    if (overlay) overlay->SetFade(SceneFadeOverlay::Mode::OUT);
    scene_loaded = false;
  }

  if (Template* active = Template::activeInstance.get()) {
    const auto at = active->transform().position();
    // Keeps the manager, and with it the child objects, at the template's x and y, one unit
    // further along z.
    transform().SetPosition(engine::Vector3(at.x, at.y, at.z + 1));
  }
}

// ---- Instance operations ----

void GameManager::SetTransition(bool active) {
  // Passing false doesn't fade out; it merely starts no fade.
  if (transitionEnabled && active)
    if (auto* overlay = fadeOverlay.get()) overlay->SetFade(SceneFadeOverlay::Mode::IN);
}

void GameManager::ForceFadeIn(bool fadeIn) {
  // Doesn't look at transitionEnabled, so scene data can fade even where transitions are off.
  if (auto* overlay = fadeOverlay.get()) overlay->SetFade(fadeIn ? SceneFadeOverlay::Mode::IN : SceneFadeOverlay::Mode::OUT);
}

void GameManager::ForceOverlayAlpha(float alpha) {
  if (auto* overlay = fadeOverlay.get()) {
    // Ends a fade in progress first, so that the alpha set next isn't overwritten by it.
    overlay->SetFade(SceneFadeOverlay::Mode::NONE);
    overlay->SetAlpha(alpha);
  }
}

void GameManager::ActivateObjects(const std::vector<engine::Handle<engine::Object>>& objects, bool active) {
  // The camera and the manager are passed over even when listed, as switching them off would stop
  // the picture or the scene flow.
  for (const auto& handle : objects)
    if (auto* obj = handle.get(); obj && obj->name() != "camera" && obj->name() != "GameManager") obj->SetActive(active);
}

void GameManager::DontDestroyObj(const std::string& objectName) {
  if (auto* obj = engine::Object::Find(objectName)) engine::KeepAcrossLoads(obj);
}

void GameManager::SetBorders() {
  auto& self = object();
  if (auto* left = self.FindChild("border_left")) leftBorder = left->handle();
  if (auto* right = self.FindChild("border_right")) rightBorder = right->handle();
  engine::SpriteRenderer* background = nullptr;
  // If several renderers are named "bg", the last one found sets the borders; with none they stay
  // where they are.
  for (auto* renderer : engine::Engine::Current().FindComponentsOfType<engine::SpriteRenderer>())
    if (renderer->object().name() == "bg") background = renderer;
  if (!background) return;
  const auto size = background->bounds().size();
  // Positions are measured from the world origin, not from the background's centre: a 20 x 12
  // background puts the borders at (-10, 6) and (10, 6).
  if (auto* left = leftBorder.get()) left->transform().SetPosition(engine::Vector3(-size.x / 2, size.y / 2, 0));
  if (auto* right = rightBorder.get()) right->transform().SetPosition(engine::Vector3(size.x / 2, size.y / 2, 0));
}

void GameManager::PlaySoundtrack() {
  Template* active = Template::activeInstance.get();
  // Without a template there is no new list, so the present music is left alone.
  if (!active) return;
  // Sources of the old list that were stopped go, so the manager object does not gather them.
  for (const auto& old : soundtracks)
    if (auto* source = old.get(); source && !source->isPlaying()) engine::RemoveImmediate(source);
  soundtracks.clear();
  for (const auto& clip : active->soundtracks) {
    // Each clip gets a looping source of its own, so several clips sound together.
    auto* source = object().AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    soundtracks.push_back(source->HandleAs<engine::AudioSource>());
  }
}

void GameManager::ResetForTests() {
  instance.reset();
  hasInstance = false;
  border_x = 0;
  ratio = 0;
  s_currentSceneOperation.reset();
  s_isLoadingScene = false;
  s_mapSceneQueue.reset();
}

// Clears the shared state at engine startup too, so no load or map queue is carried over from an
// earlier run.
ENGINE_ON_STARTUP_RESET(&GameManager::ResetForTests);

}  // namespace Vantor
