/*
 * Moves dish items with the pointer, one alone or all together, and settles them on release.
 * OnBeginDrag gathers the items into foodCont, sets topFood and records grip offsets; OnDrag adds
 * those offsets to the pointer; OnRelease either removes the dragged items or starts their glide
 * back. The grabbed component runs the whole drag, so its own list and flags are the ones that
 * count. startPosition is only read here and must be filled before a release, or the glide heads
 * for the origin.
 */
#include "templates/dressup/template48_food_cont.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "templates/dressup/pointer_world.h"
#include "templates/dressup/template48.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48FoodCont);

void Template48FoodCont::Describe(engine::ComponentBuilder<Template48FoodCont>& d) {
  d.Field("foodType", &Template48FoodCont::foodType)
      .Field("decorateItem", &Template48FoodCont::decorateItem)
      .Field("areaMaxY", &Template48FoodCont::areaMaxY)
      .Field("areaMinY", &Template48FoodCont::areaMinY);
}

PlayObj* Template48FoodCont::Obj() {
  // The handle is looked up again whenever it no longer resolves, so callers need only check for
  // null.
  if (!playObj)
    if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  return playObj.get();
}

void Template48FoodCont::OnFirstFrame() { Obj(); }

void Template48FoodCont::CalculateOffset() {
  if (PlayObj* obj = Obj()) offset = obj->position() - PointerWorld();
}

void Template48FoodCont::OnBeginDrag(engine::PointerEventData&) {
  Template48* cooking = engine::Engine::Current().FindComponentOfType<Template48>();
  if (cooking) cooking->ShowTrashBin(true);
  // Rebuilt at each drag, so items added or removed since the last one are accounted for.
  foodCont.clear();
  for (auto* item : engine::Engine::Current().FindComponentsOfType<Template48FoodCont>())
    foodCont.push_back(item->HandleAs<Template48FoodCont>());
  const float mine = transform().localPosition().z;
  topFood = true;
  // A smaller local z means nearer the top: with items at -3, -2 and -1, only the one at -3 is
  // dragged alone. Items sharing the smallest z each count as top.
  for (const auto& handle : foodCont)
    if (const Template48FoodCont* other = handle.get();
        other && other != this && other->transform().localPosition().z < mine)
      topFood = false;
  if (topFood) {
    CalculateOffset();
  } else {
    // Every item records its own offset, which keeps the dish's shape while it moves.
    for (const auto& handle : foodCont)
      if (Template48FoodCont* item = handle.get()) item->CalculateOffset();
  }
  dragging = true;
}

void Template48FoodCont::Follow(const engine::Vector3& pointer) {
  if (PlayObj* obj = Obj())
    Template48::MoveTo(*obj, engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, obj->position().z));
}

void Template48FoodCont::OnDrag(engine::PointerEventData&) {
  if (!dragging) return;
  const engine::Vector3 pointer = PointerWorld();
  if (topFood) {
    Follow(pointer);
    return;
  }
  for (const auto& handle : foodCont)
    if (Template48FoodCont* item = handle.get()) item->Follow(pointer);
}

void Template48FoodCont::OnRelease() {
  // Both OnEndDrag and OnColliderReleased lead here; the flag lets only the first of them act.
  if (!dragging) return;
  dragging = false;
  Template48* cooking = engine::Engine::Current().FindComponentOfType<Template48>();
  const auto* collider = GetComponent<engine::PolygonCollider2D>();
  // Only the grabbed item's collider is tested, even when the whole dish is moving.
  if (cooking && collider && cooking->ThrownAwayFood(*collider)) {
    for (const auto& handle : foodCont) {
      Template48FoodCont* item = handle.get();
      if (!item || (topFood && item != this)) continue;
      if (PlayObj* obj = item->Obj()) cooking->RemoveFood(*obj);
      engine::Remove(&item->object());
    }
  } else {
    // Items that were not moved are started too; their routine ends at once if they are already
    // home.
    for (const auto& handle : foodCont)
      if (Template48FoodCont* item = handle.get()) item->StartRoutine(item->MoveToStartPosition());
  }
  if (cooking) cooking->ShowTrashBin(false);
}

engine::Routine Template48FoodCont::MoveToStartPosition() {
  // The routine outlives this call, so it resolves a handle again after each wait and ends if the
  // item or its play object is gone.
  const engine::Handle<Template48FoodCont> self = HandleAs<Template48FoodCont>();
  for (;;) {
    Template48FoodCont* item = self.get();
    PlayObj* obj = item ? item->Obj() : nullptr;
    if (!obj) co_return;
    const engine::Vector3 at = obj->position();
    const engine::Vector3 goal = item->startPosition;
    // Only x and y decide arrival; the item stops within the tolerance and is not snapped to the
    // exact goal.
    if (engine::Vector3::Distance(engine::Vector3(at.x, at.y, 0), engine::Vector3(goal.x, goal.y, 0)) <=
        Template48Food::ARRIVED)
      co_return;
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(engine::Vector3(at.x, at.y, 0), engine::Vector3(goal.x, goal.y, 0),
                                     Template48Food::MOVE_SPEED * engine::GetTime().deltaTime);
    // The step is scaled by the frame time, while z takes its final value from the first step on.
    Template48::MoveTo(*obj, engine::Vector3(next.x, next.y, goal.z));
    co_await engine::WaitFrame{};
  }
}

}  // namespace Vantor
