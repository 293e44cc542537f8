/*
 * Turns held input into cuts, one frame at a time. OnFrame takes a world position and a held flag
 * from ReadInput, shifts them into the first input point, moves the first trail and, from the
 * second held frame on, hands the step between the last two positions to CutAlong. entries_
 * remembers across frames where the path came into a slicer, until the path leaves it or the input
 * is released.
 */
#include "engine/slicing/slicing_controller.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/slicing/slice_geometry.h"
#include "engine/slicing/slice_input_source.h"
#include "engine/slicing/slicer.h"

namespace engine::slicing {

ENGINE_REGISTER_COMPONENT(SlicingController);

void SlicingController::Describe(ComponentBuilder<SlicingController>& d) {
  d.Field("tool", &SlicingController::tool).Field("layerMask", &SlicingController::layerMask);
}

void SlicingController::OnCreate() {
  if (!object().GetComponentInChildren<TrailRenderer>(true)) {
    Handle<Object> trail = Object::Create("Trail", &object());
    trail->AddComponent<TrailRenderer>()->emitting = false;
  }
  // The list is rebuilt from the hierarchy, so handles put there earlier are dropped.
  linearTrail.trailRenderers.clear();
  for (auto* r : object().GetComponentsInChildren<TrailRenderer>(true))
    linearTrail.trailRenderers.push_back(r->HandleAs<TrailRenderer>());
  // OnFrame takes the front point without a check, so one must exist.
  if (inputPoints.empty()) inputPoints.emplace_back();
}

void SlicingController::ReadInput(Vector2& position, bool& held) const {
  // An empty tool, or one that is no input source, casts to null and falls through to the pointer.
  if (auto* source = dynamic_cast<const SliceInputSource*>(tool.get())) {
    position = source->SliceInputPosition();
    held = source->SliceInputHeld();
    return;
  }
  const Input& input = GetInput();
  PointerPosition screen = input.mousePosition();
  held = input.GetMouseButton(0);
  if (input.touchCount() > 0) {
    screen = PointerPosition{input.GetTouch(0).x, input.GetTouch(0).y};
    held = true;
  }
  const Camera* camera = Camera::main();
  // Without a main camera, screen coordinates serve directly as world units.
  const Vector3 world =
      camera ? camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0)) : Vector3(screen.x, screen.y, 0);
  position = Vector2(world.x, world.y);
}

void SlicingController::OnFrame() {
  Vector2 position;
  bool held = false;
  ReadInput(position, held);
  SliceInputPoint& point = inputPoints.front();
  const bool wasHeld = point.held;
  // On the first held frame both positions are equal, so no step joins the last release to the new
  // press.
  point.previousPosition = wasHeld ? point.position : SliceVector2(position);
  point.position = SliceVector2(position);
  point.held = held;

  if (!linearTrail.trailRenderers.empty())
    if (TrailRenderer* trail = linearTrail.trailRenderers.front().get()) {
      Transform& t = trail->object().transform();
      t.SetPosition(Vector3(position.x, position.y, t.position().z));
      if (held && !wasHeld) trail->Clear();
      trail->emitting = held;
    }

  if (!held) {
    // A swipe that ends inside a slicer is forgotten; leaving that slicer after a new press inside
    // it cuts nothing.
    entries_.clear();
    return;
  }
  if (wasHeld) CutAlong(point.previousPosition, point.position);
}

void SlicingController::CutAlong(const Vector2& a, const Vector2& b) {
  if (Vector2::Distance(a, b) <= 0) return;
  // The slicers present before this step: pieces made by it wait for the next one.
  for (Slicer* slicer : Engine::Current().FindComponentsOfType<Slicer>()) {
    // Layer n is tested as bit n: layer 3 needs 8 in the mask, and -1 has every bit set.
    if (!slicer->cuttable() || !(layerMask & (1 << slicer->object().layer()))) continue;
    const bool inA = slicer->ContainsWorldPoint(a);
    const bool inB = slicer->ContainsWorldPoint(b);
    const std::uint64_t key = slicer->serial();
    if (!inA && inB) {
      // The outside end of the step is kept, so the cut starts beyond the outline. Steps (-2,0) to
      // (0,0) to (2,0) over a unit-sized square at the origin cut from (-2,0) to (2,0).
      entries_[key] = a;
    } else if (inA && !inB) {
      auto it = entries_.find(key);
      if (it != entries_.end()) {
        const Vector2 from = it->second;
        entries_.erase(it);
        slicer->Cut(from, b, linearTrail.force);
      }
    } else if (!inA && !inB) {
      // A fast step can pass right through with both ends outside. The ends go to local space,
      // where the outline is compared with them.
      const Transform& t = slicer->object().transform();
      const Vector3 la = t.InverseTransformPoint(Vector3(a.x, a.y, 0));
      const Vector3 lb = t.InverseTransformPoint(Vector3(b.x, b.y, 0));
      if (SliceGeometry::SegmentCrosses(slicer->outline, Vector2(la.x, la.y), Vector2(lb.x, lb.y)))
        slicer->Cut(a, b, linearTrail.force);
    }
  }
}

}  // namespace engine::slicing
