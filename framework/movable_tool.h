#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/routine.h"
#include "engine/slicing/slice_input_source.h"
#include "framework/play_obj.h"

namespace Vantor {

// The drag base of tools and draggable items. While dragged it moves the logical position of the play
// object beside it with the pointer; when the drag ends it brings it back to where it started, at 20
// world units per second. It moves only the logical transform; the play object writes it to the scene
// object every frame.
class MovableTool : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler,
                    public engine::slicing::SliceInputSource {
  ENGINE_CLASS(MovableTool, engine::Component)

 public:
  // How fast the return brings the object back, in world units per second.
  static constexpr float RETURN_SPEED = 20.0f;

  engine::Handle<PlayObj> playObj;  // looked up on the same object at the first frame when empty
  bool active = false;              // from drag begin until drag end or ReturnToStartPosition
  engine::Vector2 areaOffset{0, 0};  // a tool's working point in its local space (used by tools)
  engine::Handle<engine::Camera> camera;
  engine::Vector3 offset{0, 0, 0};       // object minus pointer at drag begin; z: the object's depth offset
  engine::Vector3 startingPos{0, 0, 0};  // the scene object's world position at its first frame
  bool dragDisabled = false;

  static void Describe(engine::ComponentBuilder<MovableTool>& d) {
    d.Field("playObj", &MovableTool::playObj)
        .Field("areaOffset", &MovableTool::areaOffset)
        .Method("ReturnToStartPosition", &MovableTool::ReturnToStartPosition)
        .Method("DisableColliders", &MovableTool::DisableColliders);
  }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

  // As the input of a slicing controller: the working point (position plus areaOffset), cutting
  // while dragged.
  engine::Vector2 SliceInputPosition() const override;
  bool SliceInputHeld() const override { return active; }

  // Stops the drag and starts the way back (also while drags are disabled). Every call starts a
  // routine of its own beside any running one.
  void ReturnToStartPosition();
  // Whether the logical position lies within 0.5 of the start (x and y).
  bool IsReturnToStartingPosCompleted() const;
  // Switches off every 2D collider of the scene's active objects and ignores drags from then on.
  void DisableColliders();
  // The working point (`areaOffset` in the tool's local space) in the world.
  engine::Vector3 CarryPoint() const;
  // Whether a world point lies (x and y) less than `reach` from the working point.
  bool InReach(const engine::Vector3& world, float reach) const;

 protected:
  void OnFirstFrame() override;

  // The pointer's world point (x and y; z is 0).
  engine::Vector3 PointerWorldPoint() const;
  // Takes the drag offset from the pointer and the depth the drag keeps.
  void TakeDragOffset();
  // Moves the play object with the pointer; the depth stays what the drag began with.
  void FollowPointer();
  // Ends the drag and starts the way back.
  void EndDragAndReturn();
  engine::Routine ReturnToStartingPos();

 private:
  float dragDepth_ = 0;  // the logical depth for the whole drag
};

}  // namespace Vantor
