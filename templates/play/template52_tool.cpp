/*
 * Handles what all hair tools share: sounds, dragging and the purchase lock. At the first frame a
 * priced or ad-locked tool gets a lock, which refuses drags while active. Releasing the collider
 * may start an unlock and puts the tool in DISABLED; the frame step then waits for the lock to
 * report ENABLED, enables the tool and stores a lasting purchase. Derived tools add their own
 * strand actions to `ToolMethods` after calling the base first frame.
 */
#include "templates/play/template52_tool.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "templates/play/purchased_draggables.h"
#include "templates/play/template52.h"
#include "templates/play/template52_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52Tool);

void Template52Tool::Describe(engine::ComponentBuilder<Template52Tool>& d) {
  d.Field("template52", &Template52Tool::template52)
      .Field("particles", &Template52Tool::particles)
      .Field("sound_action", &Template52Tool::sound_action)
      .Field("tool_sound", &Template52Tool::tool_sound);
}

void Template52Tool::OnFirstFrame() {
  MovableTool::OnFirstFrame();
  ToolMethods += [this](Template52Layer&) {
    if (!active) return;
    if (Template52* scene = template52.get()) scene->PlaySound(sound_action);
  };
  PlayObj* obj = playObj.get();
  // Either an ad or a coin price above 0 locks the tool; otherwise `draggableLock` stays empty and
  // every lock check below lets the tool through.
  if (obj && (obj->lockedWithAd || obj->lockedWithCoins > 0)) {
    auto* lock = obj->object().AddComponent<ToolLock>();
    draggableLock = lock->HandleAs<ToolLock>();
    lock->InitItemLock(playObj);
  }
}

void Template52Tool::OnColliderReleased() {
  ToolLock* lock = draggableLock.get();
  // DISABLED is entered only when the lock accepts the attempt; OnFrame relies on it to tell an
  // unlock under way from ordinary frames.
  if (lock && lock->TryRemoveLock()) state = GameState::DISABLED;
}

void Template52Tool::OnFrame() {
  ToolLock* lock = draggableLock.get();
  if (state != GameState::DISABLED || !lock || lock->state != ToolLock::GameState::ENABLED) return;
  transform().SetParent(nullptr);
  state = GameState::ENABLED;
  // The lock can become ENABLED without a purchase, in which case the tool is usable again but
  // nothing is stored.
  if (!lock->purchaseMade) return;
  // Cleared before saving, so one purchase is stored once.
  lock->purchaseMade = false;
  const PlayObj* obj = playObj.get();
  // Consumable locks are not remembered, so such a tool is locked again the next time the scene
  // starts.
  if (!obj || !obj->lockIsConsumable) SavePurchases();
}

void Template52Tool::OnBeginDrag(engine::PointerEventData& event) {
  // Returning before the base call keeps a locked tool in place and silent.
  if (const ToolLock* lock = draggableLock.get(); lock && lock->LockActive()) return;
  MovableTool::OnBeginDrag(event);
  if (Template52* scene = template52.get()) scene->PlaySound(tool_sound);
}

void Template52Tool::OnDrag(engine::PointerEventData& event) {
  // A drag whose start the lock refused does not move the tool either.
  if (const ToolLock* lock = draggableLock.get(); lock && lock->LockActive()) return;
  MovableTool::OnDrag(event);
}

void Template52Tool::OnEndDrag(engine::PointerEventData& event) {
  MovableTool::OnEndDrag(event);
  if (Template52* scene = template52.get()) scene->StopSound();
}

// A press that never became a drag has no drag end, so the sound is stopped here as well.
// StopSound halts whatever the shared source plays, even a clip another tool started.
void Template52Tool::OnPointerUp(engine::PointerEventData&) {
  if (Template52* scene = template52.get()) scene->StopSound();
}

void Template52Tool::OnPointerExit(engine::PointerEventData&) {
  if (Template52* scene = template52.get()) scene->StopSound();
}

void Template52Tool::SavePurchases() {
  engine::Camera* main = engine::Camera::main();
  // Looks for the salon on the main camera's object, not through the `template52` handle; if it
  // isn't there, the purchase is not stored and a warning is logged.
  Template52* scene = main ? main->object().GetComponent<Template52>() : nullptr;
  if (!scene) {
    engine::Engine::Current().log().Warning("Template52Tool.SavePurchases: no hair salon on the main camera");
    return;
  }
  const PlayObj* obj = playObj.get();
  PurchasedDraggables::Append(scene->unlockedDraggablesList, obj ? obj->imgID : 0, scene->sceneID);
}

}  // namespace Vantor
