#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/trail_renderer.h"
#include "engine/slicing/slice_vector2.h"

namespace engine::slicing {

class Slicer;

// One point that cuts: where it is this frame and where it was the frame before (world units), and
// whether it is pressed.
struct SliceInputPoint {
  SliceVector2 position;
  SliceVector2 previousPosition;
  bool held = false;
};

// The straight-cut trail: the force that pushes the two pieces of a cut apart, and the trail's
// renderers (the first follows the input).
struct LinearTrailSettings {
  float force = 0;
  std::vector<Handle<TrailRenderer>> trailRenderers;
};

// Cuts the scene's slicers along the path of the input while it is pressed: the pointer (the first
// finger, else the mouse) or, when the scene gives it one, a tool's working point. A slicer is cut
// when the path enters its outline and leaves it again (also within one frame's step), along the
// line from where the path came in to where it went out. One per scene; a trail renderer under its
// object follows the input (one is made when the object has none).
class SlicingController : public Component {
  ENGINE_BUILTIN_CLASS(SlicingController, Component)

 public:
  Handle<Component> tool;  // a component implementing SliceInputSource; none: the pointer
  int layerMask = -1;      // the physics layers whose objects may be cut
  LinearTrailSettings linearTrail;
  std::vector<SliceInputPoint> inputPoints{SliceInputPoint{}};

  static void Describe(ComponentBuilder<SlicingController>& d);

  // Cuts along the step a→b of the path now (what a frame of pressed input does).
  void CutAlong(const Vector2& a, const Vector2& b);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void ReadInput(Vector2& position, bool& held) const;

  std::map<std::uint64_t, Vector2> entries_;  // slicer serial → where the path came in
};

}  // namespace engine::slicing
