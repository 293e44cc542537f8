#pragma once

#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/movable_tool.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template20Draggable;

// A tool of the drag template that picks items up at its carry point while it is dragged and
// carries them onto their spots.
class Template20Tool : public MovableTool {
  ENGINE_CLASS(Template20Tool, MovableTool)

 public:
  float toolScale = 0;  // pick-up radius around the carry point, world units
  std::shared_ptr<PlayObj::ApixSound> snapSound = std::make_shared<PlayObj::ApixSound>();
  std::vector<engine::Handle<Template20Draggable>> draggables;
  engine::Handle<Template20Draggable> carrying;
  engine::Vector2 carryingScale{0, 0};
  bool fallToTarget = false;

  static void Describe(engine::ComponentBuilder<Template20Tool>& d) {
    d.Field("toolScale", &Template20Tool::toolScale)
        .Field("snapSound", &Template20Tool::snapSound)
        .Field("fallToTarget", &Template20Tool::fallToTarget);
  }

  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

  void Initialise() {}
  void GetDraggable(Template20Draggable& item);
  void CarryDraggable();
  bool CarryingObject() const { return carrying.get() != nullptr; }
  void ReleaseDraggable();
  // Lets go of the carried item for good: it is on its way to a spot.
  void SnapDraggableToTarget();

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;
};

}  // namespace Vantor
