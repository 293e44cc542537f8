/*
 * Lets the player drag a tool and glides it back when released. Starting a drag records the gap
 * between pointer and tool, each drag step applies that gap to the play object's m_position, and
 * ending the drag starts a routine back to the position noted on the first frame. Movement is
 * written to the play object, while distances are mostly measured on the transform.
 */
#include "framework/movable_tool.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/transform.h"
#include "framework/vantor_input.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(MovableTool);

namespace {

// Leaves z out, since depth serves sorting and says nothing about reach.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void MovableTool::OnFirstFrame() {
  // A play object assigned beforehand is kept.
  if (!playObj)
    if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  startingPos = transform().position();
  if (auto* main = engine::Camera::main()) camera = main->HandleAs<engine::Camera>();
}

// Adds the offset in world units, ignoring rotation and scale, unlike CarryPoint. For a tool at
// (2, 1) with scale 2 and offset (1, 0), this gives (3, 1) and CarryPoint gives (4, 1).
engine::Vector2 MovableTool::SliceInputPosition() const {
  const engine::Vector3 p = transform().position();
  return engine::Vector2(p.x + areaOffset.x, p.y + areaOffset.y);
}

engine::Vector3 MovableTool::CarryPoint() const {
  return transform().TransformPoint(engine::Vector3(areaOffset.x, areaOffset.y, 0));
}

bool MovableTool::InReach(const engine::Vector3& world, float reach) const {
  return PlanarDistance(world, CarryPoint()) < reach;
}

engine::Vector3 MovableTool::PointerWorldPoint() const {
  const engine::Vector3 screen = VantorInput::Position();
  const engine::Camera* cam = camera.get();
  if (!cam) return engine::Vector3(0, 0, 0);
  const engine::Vector3 world = cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
  return engine::Vector3(world.x, world.y, 0);
}

void MovableTool::TakeDragOffset() {
  const engine::Vector3 w = PointerWorldPoint();
  const engine::Vector3 o = transform().position();
  const float logicalZ = playObj ? playObj->m_position.z : o.z;
  // Keeps the tool from jumping to the pointer: grabbed at x 2.5 while standing at 3, the offset
  // is 0.5, so a pointer at 4 puts it at 4.5.
  offset = engine::Vector3(o.x - w.x, o.y - w.y, o.z - logicalZ);
  dragDepth_ = logicalZ + offset.z;
}

void MovableTool::FollowPointer() {
  PlayObj* item = playObj.get();
  if (!item) return;
  const engine::Vector3 w = PointerWorldPoint();
  // The depth is set once from the drag's start: adding the offset on every step would carry the
  // object through the sorting layers while it is dragged.
  item->m_position = engine::Vector3(w.x + offset.x, w.y + offset.y, dragDepth_);
}

void MovableTool::EndDragAndReturn() {
  active = false;
  StartRoutine(ReturnToStartingPos());
}

void MovableTool::OnBeginDrag(engine::PointerEventData&) {
  if (dragDisabled) return;
  TakeDragOffset();
  if (auto* item = playObj.get()) item->TriggerEvent(PlayObj::Event::INTERACTIVE);
  active = true;
}

void MovableTool::OnDrag(engine::PointerEventData&) {
  if (dragDisabled) return;
  FollowPointer();
}

void MovableTool::OnEndDrag(engine::PointerEventData&) {
  if (dragDisabled) return;
  EndDragAndReturn();
}

void MovableTool::ReturnToStartPosition() { EndDragAndReturn(); }

bool MovableTool::IsReturnToStartingPosCompleted() const {
  const PlayObj* item = playObj.get();
  if (!item) return false;
  // Tests each axis against 0.5, wider than the routine's 0.1, so this can turn true before the
  // glide has ended.
  return std::abs(item->m_position.x - startingPos.x) < 0.5f && std::abs(item->m_position.y - startingPos.y) < 0.5f;
}

void MovableTool::DisableColliders() {
  // Switches off every 2D collider found, not just this tool's own.
  for (auto* collider : engine::Engine::Current().FindComponentsOfType<engine::Collider2D>())
    collider->SetEnabled(false);
  dragDisabled = true;
}

engine::Routine MovableTool::ReturnToStartingPos() {
  // The test reads the transform but the step writes m_position, so the loop ends only after the
  // play object's position has reached the transform. It stops within 0.1 of the start, not
  // exactly on it.
  while (PlanarDistance(transform().position(), startingPos) > 0.1f) {
    if (auto* item = playObj.get())
      item->m_position = engine::Vector3::MoveTowards(item->m_position, startingPos,
                                                      RETURN_SPEED * engine::GetTime().deltaTime);
    co_await engine::WaitFrame{};
  }
}

}  // namespace Vantor
