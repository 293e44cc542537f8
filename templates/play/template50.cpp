/*
 * Runs the lane runner's clock, spawning and pooling. Nothing advances until the main player sets
 * STAT_ENABLED; from then on each frame counts the timers down, may spawn one object and collects
 * the ended ones. Copies move between roadObjects and destroydRoadObjects, and GetRoadObject()
 * restores a pooled copy before it returns to play.
 */
#include "templates/play/template50.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/random_source.h"
#include "engine/transform.h"
#include "framework/vantor_input.h"
#include "templates/play/template50_bullet.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50);

void Template50::Describe(engine::ComponentBuilder<Template50>& d) {
  d.Field("gameTime", &Template50::gameTime)
      .Field("spawnInterval", &Template50::spawnInterval)
      .Field("roadObjTime", &Template50::roadObjTime)
      .Field("priceToContinue", &Template50::priceToContinue)
      .Field("showProgressBar", &Template50::showProgressBar)
      .Field("showPopupToContinue", &Template50::showPopupToContinue)
      .Field("disableTap", &Template50::disableTap)
      .Field("maxCorrectObjects", &Template50::maxCorrectObjects)
      .Field("maxWrongObjects", &Template50::maxWrongObjects)
      .Field("progressBarType", &Template50::progressBarType)
      .Field("roadObjectsData", &Template50::roadObjectsData)
      .Field("lives", &Template50::lives)
      .Field("hasWrongAndCorrectObjects", &Template50::hasWrongAndCorrectObjects);
}

// Null when no template is active or the active one is of another kind.
Template50* Template50::InScene() { return dynamic_cast<Template50*>(Template::activeInstance.get()); }

void Template50::OnFirstFrame() {
  state = START_ANIMATION;
  Template::OnFirstFrame();
  roadObjects.clear();
  destroydRoadObjects.clear();
  doNotDieTime = 0;
  // The bullet placed in the scene is only the model the players' bullets are made from.
  if (auto* model = engine::Engine::Current().FindComponentOfType<Template50Bullet>()) {
    // The model must neither fly nor hit anything; Shoot() turns the component and colliders on
    // for a bullet that is fired.
    model->SetEnabled(false);
    for (auto* collider : model->object().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
  }
}

void Template50::OnFrame() {
  Template::OnFrame();
  if (state == STAT_ENABLED) UpdateGameplay();
}

void Template50::UpdateGameplay() {
  const float dt = engine::GetTime().deltaTime;
  gameTime -= dt;
  roadObjTime -= dt;
  if (roadObjTime <= 0 && !roadObjectsData.empty() && gameTime > 0) {
    // The factor runs from 0.7 to 1.3. Adding to the timer keeps the overshoot: at -0.02 with an
    // interval of 2 and a random value of 0.5, the next spawn is 1.98 seconds away.
    roadObjTime += spawnInterval * (0.7f + 0.6f * engine::Engine::Current().random().Value());
    InitRoadObject();
  }
  // The index moves on only past a copy that stays, since erasing shifts the next one into the
  // same place.
  for (std::size_t i = 0; i < roadObjects.size();) {
    Template50RoadObject* copy = roadObjects[i].get();
    if (!copy) {
      roadObjects.erase(roadObjects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (copy->state != Template50RoadObject::GameState::ENDED) {
      ++i;
      continue;
    }
    // The handle goes into the pool before it is erased from the list, so the copy stays reachable
    // for reuse.
    destroydRoadObjects.push_back(roadObjects[i]);
    const engine::Vector3 parked(0, -20, 0);
    if (PlayObj* obj = copy->playObj.get())
      obj->SetPosition(parked);
    else
      copy->transform().SetPosition(parked);
    roadObjects.erase(roadObjects.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (gameTime <= 0) PlayEndAnimationsAndSounds();
}

// Takes the first match in list order, not a random one; null if there is none.
Template50RoadObject* Template50::FirstData(bool correct) const {
  for (const auto& handle : roadObjectsData)
    if (Template50RoadObject* data = handle.get(); data && data->correctObject == correct) return data;
  return nullptr;
}

// The list must not be empty, which UpdateGameplay checks before the call.
void Template50::InitRoadObject() {
  const int count = static_cast<int>(roadObjectsData.size());
  Template50RoadObject* pick =
      roadObjectsData[static_cast<std::size_t>(engine::Engine::Current().random().Range(0, count))].get();
  if (!pick) return;
  if (hasWrongAndCorrectObjects) {
    // The limits apply to runs, not totals. With maxCorrectObjects at 2, a third correct pick in a
    // row is swapped for the first wrong object. A limit of 0 swaps every pick of that kind.
    if (pick->correctObject && correctSpawnCount >= maxCorrectObjects)
      pick = FirstData(false);
    else if (!pick->correctObject && wrongSpawnCount >= maxWrongObjects)
      pick = FirstData(true);
    // No object of the other kind: nothing spawns this time.
    if (!pick) return;
  }
  Template50RoadObject* copy = GetRoadObject(*pick);
  copy->object().SetActive(true);
  roadObjects.push_back(copy->HandleAs<Template50RoadObject>());
  // A spawn of one kind ends the other kind's run, so that count starts again from 0.
  if (copy->correctObject) {
    ++correctSpawnCount;
    wrongSpawnCount = 0;
  } else {
    ++wrongSpawnCount;
    correctSpawnCount = 0;
  }
}

Template50RoadObject* Template50::GetRoadObject(Template50RoadObject& data) {
  for (auto it = destroydRoadObjects.begin(); it != destroydRoadObjects.end(); ++it) {
    Template50RoadObject* copy = it->get();
    // A copy is reused only for the data object it was made from, so its kind and look still fit.
    if (!copy || copy->dataObject.get() != &data) continue;
    destroydRoadObjects.erase(it);
    // Needed before the copy rejoins roadObjects: UpdateGameplay goes through that list in the
    // same frame and would park a copy still marked ENDED.
    copy->state = Template50RoadObject::GameState::ACTIVE;
    if (PlayObj* obj = copy->playObj.get()) {
      obj->SetPosition(copy->startPosition);
      // The end animation is stopped before the start event, so that it does not carry on into the
      // new run.
      obj->StopSlotAnimation(PlayObj::Event::END);
      obj->TriggerEvent(PlayObj::Event::START);
    } else {
      copy->transform().SetPosition(copy->startPosition);
    }
    if (engine::SpriteRenderer* sprite = copy->spriteRenderer.get()) {
      sprite->SetEnabled(true);
      sprite->color = engine::Color::White();
    } else if (PlayObj* obj = copy->playObj.get(); obj && obj->m_meshRenderer) {
      obj->m_meshRenderer->SetEnabled(true);
    }
    return copy;
  }
  return data.DuplicateRoadObject();
}

bool Template50::IsTouchingHomeBtn() {
  // True only in the frame of the press; the player remembers the answer while the pointer stays
  // down.
  if (!engine::Engine::Current().input().GetMouseButtonDown(0)) return false;
  PlayObj* home = btnHome.get();
  engine::Camera* camera = engine::Camera::main();
  if (!home || !camera) return false;
  // The camera is orthographic: the first collider along its ray through the pointer is the one
  // under the pointer's world point.
  const engine::Vector3 at = camera->ScreenToWorldPoint(VantorInput::Position());
  engine::Collider2D* hit =
      engine::Engine::Current().GetModule<engine::PhysicsWorld2D>().OverlapPoint(engine::Vector2(at.x, at.y));
  return hit && &hit->transform() == &home->transform();
}

}  // namespace Vantor
