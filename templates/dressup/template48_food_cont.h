#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "templates/dressup/template48_food.h"

namespace Vantor {

// An item of the dish being built. Dragging the top item moves it alone, dragging a lower one moves
// the whole dish; dropped on the trash or the clear button they are thrown away, else they glide back.
class Template48FoodCont : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler,
                           public engine::ColliderPointerListener {
  ENGINE_CLASS(Template48FoodCont, engine::Component)

 public:
  FoodType foodType = FoodType::BOTTOM_FOOD;
  bool decorateItem = false;
  float areaMaxY = 0;
  float areaMinY = 0;

  // Run time.
  engine::Vector3 startPosition{0, 0, 0};
  engine::Handle<PlayObj> playObj;
  engine::Vector3 offset{0, 0, 0};
  std::vector<engine::Handle<Template48FoodCont>> foodCont;
  bool topFood = false;
  bool dragging = false;

  static void Describe(engine::ComponentBuilder<Template48FoodCont>& d);

  void CalculateOffset();
  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override { OnRelease(); }
  void OnColliderReleased() override { OnRelease(); }
  void OnRelease();
  engine::Routine MoveToStartPosition();

 protected:
  void OnFirstFrame() override;

 private:
  PlayObj* Obj();
  // Follows the pointer with its own grip.
  void Follow(const engine::Vector3& pointer);
};

}  // namespace Vantor
