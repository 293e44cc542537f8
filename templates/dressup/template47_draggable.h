#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "templates/play/target.h"

namespace Vantor {

class Template47;

// A model of the spawn-and-drag game and each copy made of it. A copy waits `disappearTime` seconds
// to be picked up; released within one unit of the spot that shows its picture it pays, elsewhere it
// counts as wrong. A model that is not draggable is collected by a tap instead.
class Template47Draggable : public engine::Component,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler,
                            public engine::ColliderPointerListener {
  ENGINE_CLASS(Template47Draggable, engine::Component)

 public:
  // A release nearer than this (in x and y) to the spot is correct.
  static constexpr float TARGET_DISTANCE = 1;

  int coinsValue = 0;
  int expValue = 0;
  std::shared_ptr<PlayObj::ApixSound> correctSound = std::make_shared<PlayObj::ApixSound>();
  std::shared_ptr<PlayObj::ApixSound> wrongSound = std::make_shared<PlayObj::ApixSound>();
  bool draggable = true;

  // Run time.
  engine::Vector3 offset{0, 0, 0};
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::PolygonCollider2D> polygonCollider2D;
  engine::Handle<Template47> template47;
  engine::Handle<Target> myTarget;
  engine::RoutineHandle dissapear;
  // The copy has ended (released, or tapped when not draggable): it pays no more.
  bool finished = false;

  static void Describe(engine::ComponentBuilder<Template47Draggable>& d);

  // A fresh copy: START, and the wait for pick-up begins.
  void PlayStartEvent(float disappearTime);
  // The copy takes the model's place, turn and size, logically too.
  void AssignStartingTransform(const Template47Draggable& model);
  // The last spot of the scene that shows this object's picture.
  void FindMyTarget();
  void DraggableReleased();
  void ReleasedCorrect();
  void ReleasedWrong();
  engine::Routine WaitingForPickUp(float seconds);

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void OnColliderPressed() override;

 protected:
  void OnCreate() override;

 private:
  // END, and the collider goes off so the copy cannot be taken again.
  void End();
};

}  // namespace Vantor
