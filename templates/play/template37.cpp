/*
 * Runs a timed scene in which road objects keep appearing until the time is up. While the scene is
 * enabled, each frame lowers the game and spawn timers, copies a randomly chosen data object when
 * one is due, and removes copies that are finished. ShakeScreen is the penalty path: it shakes the
 * screen and takes a life, and losing the last one reloads the scene.
 */
#include "templates/play/template37.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/random_source.h"
#include "framework/game_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template37);

void Template37::Describe(engine::ComponentBuilder<Template37>& d) {
  d.Field("showNextButton", &Template37::showNextButton)
      .Field("showProgressBar", &Template37::showProgressBar)
      .Field("gameTime", &Template37::gameTime)
      .Field("spawnInterval", &Template37::spawnInterval)
      .Field("randomiseMode", &Template37::randomiseMode)
      .Field("liveName", &Template37::liveName)
      .Field("backgroundSpeed", &Template37::backgroundSpeed)
      .Field("roadObjectsData", &Template37::roadObjectsData)
      .Field("availableLives", &Template37::availableLives)
      .Field("spriteProgressBar", &Template37::spriteProgressBar);
}

void Template37::OnFirstFrame() {
  Template::OnFirstFrame();
  if (engine::Object* next = engine::Object::Find("btn_next"))
    if (auto* obj = next->GetComponent<PlayObj>()) btnNext = obj->HandleAs<PlayObj>();
  FindAllLives();
  if (PlayObj* next = btnNext.get()) {
    if (showNextButton) {
      next->object().AddComponent<engine::BoxCollider2D>();
      next->onClick = [this] { OnNextButtonCLick(); };
    } else {
      next->object().SetActive(false);
    }
  }
  // A spawn timer of 0 makes the first copy due in the first enabled frame.
  roadObjTime = 0;
  roadObjects.clear();
  auto* shake = object().AddComponent<ParticleShakeScreen>();
  shake->amount = 20;
  shake->speed = 2;
  shakeParticle = shake->HandleAs<ParticleShakeScreen>();
  // Kept because gameTime itself counts down; the progress bar needs the full length to divide by.
  startingGameTime = gameTime;
}

void Template37::FindAllLives() {
  for (auto* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>())
    if (obj->subtype == TYPE_LIVE) availableLives.push_back(obj->HandleAs<PlayObj>());
}

void Template37::OnFrame() {
  Template::OnFrame();
  if (state == STAT_ENABLED) UpdateGameplay();
}

void Template37::UpdateGameplay() {
  const float dt = engine::GetTime().deltaTime;
  gameTime -= dt;
  roadObjTime -= dt;
  // With 60 seconds at the start and 45 left, the bar shows 1 - 45 / 60 = 0.25.
  if (SpriteProgressBar* bar = spriteProgressBar.get()) bar->SetValue(1 - gameTime / startingGameTime);
  if (roadObjTime <= 0 && !roadObjectsData.empty() && gameTime > 0) {
    // The wait varies around spawnInterval: a draw of 0.5 gives exactly 1.0 times it, a draw of 0
    // gives 0.7 times. Adding to the timer instead of setting it carries the overshoot of a late
    // frame into the next wait.
    roadObjTime += spawnInterval * (0.7f + 0.6f * engine::Engine::Current().random().Value());
    InitRoadObject();
  }
  // The index moves on only past a copy that stays, because erasing shifts the next one into its
  // place. A handle whose object has already gone is just dropped from the list.
  for (std::size_t i = 0; i < roadObjects.size();) {
    Template37RoadObject* copy = roadObjects[i].get();
    if (copy && !copy->IsOutsideScreen() && !copy->destroyed && copy->enabled()) {
      ++i;
      continue;
    }
    if (copy) engine::Remove(&copy->object());
    roadObjects.erase(roadObjects.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (gameTime <= 0) PlayEndAnimationsAndSounds();
}

void Template37::InitRoadObject() {
  const int count = static_cast<int>(roadObjectsData.size());
  Template37RoadObject* data =
      roadObjectsData[static_cast<std::size_t>(engine::Engine::Current().random().Range(0, count))].get();
  // An empty entry in the list means no copy this time; the next wait has already been added.
  if (!data) return;
  Template37RoadObject* copy = data->DuplicateRoadObject();
  copy->object().SetActive(true);
  roadObjects.push_back(copy->HandleAs<Template37RoadObject>());
  if (PlayObj* obj = copy->playObj.get())
    obj->SetPosition(engine::Vector3(copy->startPosition.x, copy->startPosition.y, 0));
}

void Template37::ShakeScreen() {
  if (ParticleShakeScreen* shake = shakeParticle.get()) shake->Play();
  // A scene with no lives only shakes and is not reloaded from here.
  if (!availableLives.empty()) DecreaseLife();
}

void Template37::DecreaseLife() {
  // The size is tested before the removal, so 1 means this is the last life: with three lives, the
  // third loss asks for the reload. That life is still hidden and removed below.
  if (availableLives.size() <= 1) ReloadCurrentScene();
  if (availableLives.empty()) return;
  if (PlayObj* last = availableLives.back().get()) last->SetVisible(false);
  availableLives.pop_back();
}

void Template37::ReloadCurrentScene() {
  // A visit reloads once, however many wrong taps come during the fade.
  if (reloadAsked_) return;
  reloadAsked_ = true;
  GameManager::ReloadScene();
}

}  // namespace Vantor
