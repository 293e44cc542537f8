#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/audio/audio_source.h"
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

namespace Vantor {

class Template48FoodTarget;

// The layer of a food in a dish and in orders.
enum class FoodType : int { BOTTOM_FOOD = 0, MID_FOOD = 1, TOP_FOOD = 2 };

// Raised when a copy of a menu food joins the dish, with whether it was dropped straight onto the
// client.
class SpawnFoodEvent {
 public:
  using Listener = std::function<void(PlayObj& copy, bool draggedDirectly)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void Invoke(PlayObj& copy, bool draggedDirectly) const {
    for (const auto& listener : listeners_) listener(copy, draggedDirectly);
  }

 private:
  std::vector<Listener> listeners_;
};

// A menu food of the cooking scene: a tap puts a copy of it on the dish; a drag carries a copy that
// is put on the dish, served straight to the client or thrown away where it is let go.
class Template48Food : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::ColliderPointerListener {
  ENGINE_CLASS(Template48Food, engine::Component)

 public:
  // The glide of a copy to the dish.
  static constexpr float MOVE_SPEED = 15;
  static constexpr float ARRIVED = 0.01f;

  FoodType foodType = FoodType::BOTTOM_FOOD;
  engine::Handle<Template48FoodTarget> foodTarget;
  bool decorateItem = false;
  std::shared_ptr<PlayObj::ApixSound> orderCallSound = std::make_shared<PlayObj::ApixSound>();
  float areaMaxY = 0;
  float areaMinY = 0;

  // Run time.
  std::shared_ptr<SpawnFoodEvent> spawnedFoodEvent;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<PlayObj> playObj;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animationController;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Vector3 offset{0, 0, 0};
  engine::Handle<PlayObj> spawnedFood;
  engine::Handle<engine::PolygonCollider2D> spawnedFoodCollider;
  bool touchesEnabled = false;
  // Copies of this food gliding to the dish; the food is unusable while any glides.
  int glides = 0;

  static void Describe(engine::ComponentBuilder<Template48Food>& d);

  // A new copy at the food target: the picture, the animations and the sounds of this food.
  PlayObj* SpawnFood();
  void AddFoodCont(PlayObj& copy);
  void DisableCollider(bool enable) { touchesEnabled = enable; }
  void PlayOrderSound();
  bool Usable() const { return touchesEnabled && glides == 0; }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void OnColliderReleased() override;

  // The copy glides onto the dish, then joins it.
  engine::Routine MoveToTarget(engine::Handle<PlayObj> copy);
  engine::Routine BlinkFood();

 protected:
  void OnCreate() override;

 private:
  // The end of a drag: thrown away, served to the client, or sent gliding to the dish.
  void Release();
  // A copy with its dish container and collider.
  PlayObj* SpawnDishItem();
  bool dragging_ = false;
  engine::RoutineHandle blink_;
};

}  // namespace Vantor
