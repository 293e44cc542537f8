/*
 * Lets a dragged tool pick up one item at a time, hold it at the carry point and let it go again.
 * The first frame gathers handles to the scene's items; OnDrag then looks for one in reach and
 * hands it to GetDraggable, which leads to CarryDraggable. Until the release, OnLateFrame keeps
 * the item at the carry point. ReleaseDraggable ends the carry, both when the drag ends and when
 * SnapDraggableToTarget gives the item up. The shared state is the carrying handle: while it
 * resolves to an item, no other can be picked up.
 */
#include "templates/play/template20_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "templates/play/template20_draggable.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template20Tool);

void Template20Tool::OnFirstFrame() {
  MovableTool::OnFirstFrame();
  // The local position of the first child sets the offset; a tool without children keeps the
  // offset it had.
  if (transform().childCount() > 0) {
    const engine::Vector3 first = transform().GetChild(0).localPosition();
    areaOffset = engine::Vector2(first.x, first.y);
  }
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 1;
  draggables.clear();
  for (auto* item : engine::Engine::Current().FindComponentsOfType<Template20Draggable>()) {
    draggables.push_back(item->HandleAs<Template20Draggable>());
    item->canFollowMouse = false;
  }
}

void Template20Tool::OnDrag(engine::PointerEventData& event) {
  MovableTool::OnDrag(event);
  if (CarryingObject()) return;
  for (const auto& handle : draggables) {
    Template20Draggable* item = handle.get();
    if (!item || !InReach(item->transform().position(), toolScale)) continue;
    if (fallToTarget) {
      // The item is picked up first, so carrying already names it when SnappToTarget runs.
      // SnapDraggableToTarget erases from the list this loop walks, so the loop must not go on
      // after a pick-up.
      GetDraggable(*item);
      item->SnappToTarget();
    } else if (!item->goToCorrect) {
      GetDraggable(*item);
    }
    return;  // one item per drag event
  }
}

void Template20Tool::OnEndDrag(engine::PointerEventData& event) {
  MovableTool::OnEndDrag(event);
  if (Template20Draggable* item = carrying.get()) {
    item->ReturnToStartPosition();
    ReleaseDraggable();
  }
}

void Template20Tool::GetDraggable(Template20Draggable& item) {
  carrying = item.HandleAs<Template20Draggable>();
  CarryDraggable();
}

void Template20Tool::CarryDraggable() {
  Template20Draggable* item = carrying.get();
  if (!item) return;
  PlayObj* obj = item->playObj.get();
  if (obj) obj->StopSlotAnimation(PlayObj::Event::IDLE);
  if (auto* collider = item->GetComponent<engine::Collider2D>()) collider->SetTrigger(true);
  item->transform().SetParent(&transform());
  const engine::Vector3 toolScaleNow = transform().localScale();
  if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) {
    // Relative change that ReleaseDraggable takes back: an item at order 3 is drawn at 5 while
    // carried and returns to 3. A change to one side needs the same change to the other.
    sprite->sortingOrder += 2;
    if (toolScaleNow.x < 0) sprite->flipX = true;
    if (toolScaleNow.y < 0) sprite->flipY = true;
  }
  if (obj) {
    // Stored before the scale is divided below, because ReleaseDraggable restores x and y from it.
    carryingScale = engine::Vector2(obj->scale().x, obj->scale().y);
    // Keeps the item's size on screen while it is a child of the tool.
    const PlayObj* own = playObj.get();
    // An item of scale 1 under a tool of scale 0.5 gets 2, which the parent brings back to 1. An
    // axis where the tool's scale is 0 is left as it is, to avoid dividing by zero.
    const engine::Vector3 by = own ? own->scale() : engine::Vector3(1, 1, 1);
    const engine::Vector3 s = obj->scale();
    obj->SetScale(
        engine::Vector3(by.x != 0 ? s.x / by.x : s.x, by.y != 0 ? s.y / by.y : s.y, by.z != 0 ? s.z / by.z : s.z));
    const engine::Vector3 point = CarryPoint();
    obj->SetPosition(engine::Vector3(point.x, point.y, point.z - 0.1f));
  }
  item->snapWhileMovingOver = true;
  if (snapSound && snapSound->audioClip) {
    auto* source = object().AddComponent<engine::AudioSource>();
    AudioPlayer::PlayAudioClip(snapSound->audioClip, source, snapSound->audioVoulme, snapSound->soundEndCheck);
  }
}

void Template20Tool::OnLateFrame() {
  Template20Draggable* item = carrying.get();
  if (!item) return;
  const engine::Vector3 point = CarryPoint();
  // The logical position and the transform are set to the same point, so that neither pulls the
  // item away from the tool. The snap check comes after both and so works with this frame's place.
  if (PlayObj* obj = item->playObj.get()) obj->SetPosition(point);
  item->transform().SetPosition(point);
  item->SnapIfMovingOver();
}

void Template20Tool::ReleaseDraggable() {
  Template20Draggable* item = carrying.get();
  // Cleared ahead of the null check, so a carried item that has since gone also frees the tool for
  // the next pick-up.
  carrying = {};
  if (!item) return;
  item->snapWhileMovingOver = false;
  item->transform().SetParent(nullptr);
  const engine::Vector3 toolScaleNow = transform().localScale();
  if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) {
    sprite->sortingOrder -= 2;
    if (toolScaleNow.x < 0) sprite->flipX = !sprite->flipX;
    if (toolScaleNow.y < 0) sprite->flipY = !sprite->flipY;
  }
  if (PlayObj* obj = item->playObj.get()) obj->SetScale(engine::Vector3(carryingScale.x, carryingScale.y, 0));
  if (auto* collider = item->GetComponent<engine::Collider2D>()) collider->SetTrigger(false);
}

void Template20Tool::SnapDraggableToTarget() {
  const engine::Handle<Template20Draggable> item = carrying;
  // Off the list before the release, so OnDrag cannot pick the item up again once the tool is
  // free.
  draggables.erase(std::remove(draggables.begin(), draggables.end(), item), draggables.end());
  ReleaseDraggable();
}

}  // namespace Vantor
