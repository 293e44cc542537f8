/*
 * Runs a drag scene as a small state machine. The first frame gathers the enabled items and spots,
 * restores unlocked items and starts the countdown. While play is enabled, each frame polls the
 * flags that items and spots keep themselves, then moves to STAT_WAITING_TO_FIT_IN_POSITION once
 * one side is used up. When no spot awaits a snap, SceneFinished plays the end or waits behind the
 * next button.
 */
#include "templates/play/template20.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/bars_container.h"
#include "framework/game_manager.h"
#include "framework/play_obj.h"
#include "framework/timer.h"
#include "framework/tool_lock.h"
#include "templates/play/purchased_draggables.h"
#include "templates/play/target.h"
#include "templates/play/template20_draggable.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template20);

std::string Template20::PurchasedDraggablesKey(const std::string& sceneID) { return PurchasedDraggables::Key(sceneID); }

void Template20::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  draggables.clear();
  for (auto* item : e.FindComponentsOfType<Template20Draggable>())
    if (item->enabled()) draggables.push_back(item->HandleAs<Template20Draggable>());
  targets.clear();
  for (auto* spot : e.FindComponentsOfType<Target>())
    if (spot->enabled()) targets.push_back(spot->HandleAs<Target>());

  if (engine::Object* next = engine::Object::Find(NEXT_BUTTON)) {
    btnNext = next->handle();
    next->SetActive(false);
  }
  RestorePurchases();
  // Settles which side ends play, so both lists must be filled first. With 5 items and 3 spots the
  // spots decide; with 4 and 4 it is false and the items decide.
  moreObjectsThanTargets = targets.size() < draggables.size();
  InitTimerBar();
}

void Template20::RestorePurchases() {
  unlockedDraggablesList.clear();
  PurchasedDraggables::Read(sceneID, unlockedDraggablesList, "Template20");
  // Works from the list just read, so the stored purchases have to be loaded before this call.
  PurchasedDraggables::LiftLocks<Template20Draggable>(unlockedDraggablesList);
}

void Template20::InitTimerBar() {
  if (timer == 0 || progressBarType != ProgressBarType::TIMER) return;
  engine::Engine& e = engine::Engine::Current();
  if (GameManager* manager = GameManager::instance.get()) manager->timerEnabled = true;
  if (auto* bars = e.FindComponentOfType<BarsContainer>()) bars->Init();
  if (auto* countdown = e.FindComponentOfType<Timer>()) {
    countdown->AddTime(timer);
    countdown->restartSceneOnTimerEnd = true;
  }
}

bool Template20::CheckIfLeftNotDraggedObjects() const {
  return std::any_of(draggables.begin(), draggables.end(), [](const engine::Handle<Template20Draggable>& handle) {
    const Template20Draggable* item = handle.get();
    // An item whose object is gone counts as done; one that disappears on its spot cannot hold up
    // the end.
    return item && !item->targetReached;
  });
}

bool Template20::CheckIfTargetsLeft() const {
  return std::any_of(targets.begin(), targets.end(), [](const engine::Handle<Target>& handle) {
    const Target* spot = handle.get();
    // An empty list gives false, the same answer as when every spot is taken.
    return spot && !spot->targetAcceptsMultipleObjects && !spot->IsSpotTaken();
  });
}

bool Template20::CheckIfFinishedSnapping() const {
  return std::none_of(targets.begin(), targets.end(), [](const engine::Handle<Target>& handle) {
    const Target* spot = handle.get();
    return spot && spot->AwaitsSnap();
  });
}

void Template20::Finish() {
  if (auto* countdown = engine::Engine::Current().FindComponentOfType<Timer>()) countdown->StopTimer();
  // Leaving STAT_ENABLED stops the used-up checks, so the timer is stopped once.
  state = STAT_WAITING_TO_FIT_IN_POSITION;
}

void Template20::OnFrame() {
  Template::OnFrame();
  if (state == STAT_ENABLED) {
    if (decorateMode) {
      // Whatever `completeIfAllTargetsUsed` says: the spots decide.
      if (!CheckIfTargetsLeft()) {
        state = STAT_WAITING_TO_FIT_IN_POSITION;
        DisableDraggables();
      }
    } else if (moreObjectsThanTargets) {
      if (!CheckIfTargetsLeft()) Finish();
    } else if (!CheckIfLeftNotDraggedObjects()) {
      Finish();
    }
  }
  // Not an else branch: if nothing is still snapping, the scene finishes in the very frame that
  // used up the last item or spot.
  if (state == STAT_WAITING_TO_FIT_IN_POSITION && CheckIfFinishedSnapping()) SceneFinished();
}

void Template20::SceneFinished() {
  if (!showNextButton) {
    PlayEndAnimationsAndSounds();
    return;
  }
  engine::Object* next = btnNext.get();
  PlayObj* button = next ? next->GetComponent<PlayObj>() : nullptr;
  if (!button) {
    engine::Engine::Current().log().Warning(std::string("Template20.SceneFinished: the scene has no \"") + NEXT_BUTTON +
                                            "\" play object; play ends without it");
    PlayEndAnimationsAndSounds();
    return;
  }
  next->SetActive(true);
  if (!next->GetComponent<engine::BoxCollider2D>()) next->AddComponent<engine::BoxCollider2D>();
  // The click holds a handle instead of this, so a click after the template is gone does nothing.
  const engine::Handle<Template20> self = HandleAs<Template20>();
  button->onClick = [self] {
    if (Template20* t = self.get()) t->OnNextButtonCLick();
  };
  // Moves out of the waiting state, otherwise OnFrame would call SceneFinished again every frame.
  state = STAT_WAITING_NEXT;
}

void Template20::DisableDraggables() {
  for (auto* item : engine::Engine::Current().FindComponentsOfType<Template20Draggable>()) {
    if (!item->enabled()) continue;
    item->SetEnabled(false);
    // isDragged is set when an item is sent to a spot, not while the finger holds it, so placed
    // items keep their place in the smart picture.
    if (item->isDragged) continue;
    if (PlayObj* obj = item->GetComponent<PlayObj>()) {
      obj->shouldDrawIntoSmart = false;
      obj->drawIntoSmartByID = "";
    }
  }
}

void Template20::PlayEndAnimationsAndSounds() {
  DisableDraggables();
  Template::PlayEndAnimationsAndSounds();
}

}  // namespace Vantor
