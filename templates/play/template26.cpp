/*
 * Runs the scene as a loop over two countdowns, the play time and the time to the next spawn. Each
 * enabled frame may add one copy, then sweeps out the copies whose own state says they are
 * deleted, and ends play when both the time and the list have run out. A copy moves and finishes
 * by itself; this class only owns its removal. Pause and continue switch the same sets of objects
 * off and on.
 */
#include "templates/play/template26.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random_source.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template26);

void Template26::Describe(engine::ComponentBuilder<Template26>& d) {
  d.Field("progressBarType", &Template26::progressBarType)
      .Field("gameTime", &Template26::gameTime)
      .Field("addInterval", &Template26::addInterval)
      .Field("roadObjTime", &Template26::roadObjTime)
      .Field("showProgressBar", &Template26::showProgressBar)
      .Field("showPopupToContinue", &Template26::showPopupToContinue)
      .Field("maxCorrectObjects", &Template26::maxCorrectObjects)
      .Field("maxWrongObjects", &Template26::maxWrongObjects)
      .Field("priceToContinue", &Template26::priceToContinue)
      .Field("wrongRoadObjectsData", &Template26::wrongRoadObjectsData)
      .Field("correctRoadObjectsData", &Template26::correctRoadObjectsData);
}

void Template26::OnFirstFrame() {
  Template::OnFirstFrame();
  if (auto* found = engine::Engine::Current().FindComponentOfType<Template26Player>())
    player = found->HandleAs<Template26Player>();
}

void Template26::OnFrame() {
  Template::OnFrame();
  // Both countdowns advance in this state alone, so any other state holds the spawns and the play
  // time still.
  if (state == STAT_ENABLED) UpdateGameplay();
}

void Template26::UpdateGameplay() {
  engine::Engine& e = engine::Engine::Current();
  const float dt = engine::GetTime().deltaTime;
  gameTime -= dt;
  roadObjTime -= dt;
  if (roadObjTime <= 0 && gameTime > 0) {
    // Adding to the overshoot instead of replacing it keeps the mean rate steady. With addInterval
    // 2 the factor of 0.7 to 1.3 gives 1.4 to 2.6 seconds, and a timer at -0.02 with a factor of 1
    // restarts at 1.98.
    roadObjTime += addInterval * (0.7f + 0.6f * e.random().Value());
    InitRoadObject();
  }
  // The index advances only past a kept copy, since an erase moves the next one into its place.
  // Handles whose object is already gone are dropped too, or the list would never empty and play
  // would not end.
  for (std::size_t i = 0; i < roadObjects.size();) {
    Template26RoadObject* copy = roadObjects[i].get();
    if (copy && copy->state != Template26RoadObject::STAT_DELETED) {
      ++i;
      continue;
    }
    if (copy) engine::Remove(&copy->object());
    roadObjects.erase(roadObjects.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!roadObjects.empty() || gameTime > 0) return;
  // A life faded to alpha 0 gets its renderer switched off first, so a later change of its colour
  // cannot show it again.
  for (engine::Object* life : engine::Object::FindObjectsWithTag("Live"))
    if (auto* sprite = life->GetComponent<engine::SpriteRenderer>(); sprite && sprite->color.a == 0)
      sprite->SetEnabled(false);
  PlayEndAnimationsAndSounds();
  if (Template26Player* p = player.get()) p->FinishMovements();
  PlayTemplateEffect(PlayObj::Event::CORRECT);
}

void Template26::InitRoadObject() {
  engine::RandomSource& random = engine::Engine::Current().random();
  const int wrongCount = static_cast<int>(wrongRoadObjectsData.size());
  const int correctCount = static_cast<int>(correctRoadObjectsData.size());
  auto draw = [&random](const std::vector<engine::Handle<Template26RoadObject>>& from) {
    return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))].get();
  };
  Template26RoadObject* pick = nullptr;
  if (wrongCount > 0 && correctCount > 0) {
    bool wrong = false;
    // Below both limits the draw is weighted by list size: 4 wrong and 6 correct objects give
    // wrong 4 times in 10. At a limit the other kind is forced: with maxWrongObjects 2, two wrong
    // in a row make the next correct, while a full run of correct ones leaves wrongObjInRow at 0
    // and makes it wrong.
    if (correctObjInRow < maxCorrectObjects && wrongObjInRow < maxWrongObjects)
      wrong = random.Range(0, wrongCount + correctCount) < wrongCount;
    else
      wrong = wrongObjInRow != maxWrongObjects;
    if (wrong) {
      pick = draw(wrongRoadObjectsData);
      ++wrongObjInRow;
      correctObjInRow = 0;
    } else {
      pick = draw(correctRoadObjectsData);
      ++correctObjInRow;
      wrongObjInRow = 0;
    }
  } else if (wrongCount > 0) {
    // With one kind only there is nothing to alternate with, so the limits and run counters stay
    // out of it.
    pick = draw(wrongRoadObjectsData);
  } else if (correctCount > 0) {
    pick = draw(correctRoadObjectsData);
  }
  if (!pick) return;
  Template26RoadObject* copy = pick->DuplicateRoadObject();
  copy->object().SetActive(true);
  roadObjects.push_back(copy->HandleAs<Template26RoadObject>());
}

void Template26::DisablePlayerMovement(bool disable) {
  for (auto* p : engine::Engine::Current().FindComponentsOfType<Template26Player>()) p->DisableMovement(disable);
}

void Template26::OnPauseButtonClick() {
  Template::OnPauseButtonClick();
  engine::Engine& e = engine::Engine::Current();
  for (const auto& handle : roadObjects)
    if (Template26RoadObject* copy = handle.get()) {
      // Switching off the play object does not stop the copy's own component, so the copy needs
      // this flag to stand still.
      copy->paused = true;
      if (PlayObj* obj = copy->playObj.get()) obj->SetEnabled(false);
    }
  // The flag, not an empty list, marks the search as done, so a scene without moving images is
  // searched only once.
  if (!movingImagesFound_) {
    movingImagesFound_ = true;
    for (auto* image : e.FindComponentsOfType<MovingImage>()) movingImages.push_back(image->HandleAs<MovingImage>());
  }
  for (const auto& handle : movingImages)
    if (MovingImage* image = handle.get()) image->SetEnabled(false);
  for (auto* obj : e.FindComponentsOfType<PlayObj>()) obj->SetEnabled(false);
  // Must follow the loop above, which has just disabled this button along with the other play
  // objects.
  if (PlayObj* button = btnContinue.get()) button->SetEnabled(true);
  DisablePlayerMovement(true);
}

void Template26::OnContinueButtonClick() {
  Template::OnContinueButtonClick();
  engine::Engine& e = engine::Engine::Current();
  for (const auto& handle : roadObjects)
    if (Template26RoadObject* copy = handle.get()) {
      copy->paused = false;
      if (PlayObj* obj = copy->playObj.get()) obj->SetEnabled(true);
    }
  DisablePlayerMovement(false);
  for (auto* obj : e.FindComponentsOfType<PlayObj>()) obj->SetEnabled(true);
  for (const auto& handle : movingImages)
    if (MovingImage* image = handle.get()) image->SetEnabled(true);
}

void Template26::OnHomeButtonClick() {
  Template::OnHomeButtonClick();
  DisablePlayerMovement(true);
}

}  // namespace Vantor
