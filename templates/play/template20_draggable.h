#pragma once

#include <memory>
#include <string>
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
#include "framework/tool_lock.h"
#include "templates/play/target.h"

namespace Vantor {

class Template20Tool;

// An item of the drag template, dragged by the finger or carried by a tool onto a matching free
// drop spot (`Target`).
class Template20Draggable : public engine::Component,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler,
                            public engine::ColliderPointerListener {
  ENGINE_CLASS(Template20Draggable, engine::Component)

 public:
  enum class GameState : int { ENABLED = 0, DISABLED = 1 };

  static constexpr float MOVEMENT_SPEED = 8.5f;
  static constexpr float ROTATION_SPEED = 5;
  static constexpr float SCALLING_SPEED = 1;

  GameState state = GameState::ENABLED;
  bool alwaysGoToCorrect = false;
  bool transformScaleAndRotationOnPickUp = false;
  bool unsnapableObject = false;
  bool snapWhileMovingOver = false;
  bool isDragged = false;
  bool disappear = false;
  bool canFollowMouse = true;
  bool targetReached = false;
  bool goToCorrect = false;
  bool decorateMode = false;
  int coinsValue = 10;
  int spawnCount = 0;
  engine::Handle<ToolLock> draggableLock;
  bool hasCloned = false;
  std::shared_ptr<PlayObj::ApixSound> correctSound = std::make_shared<PlayObj::ApixSound>();
  std::string targetLink;
  bool isMoving = false;
  bool followingMouse = false;
  bool useTool = false;
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 startingPos{0, 0, 0};
  engine::Vector3 startingRot{0, 0, 0};
  engine::Vector3 startingScale{0, 0, 0};
  engine::Handle<Target> target;
  std::vector<engine::Handle<Target>> targets;
  engine::Handle<PlayObj> playObj;

  static void Describe(engine::ComponentBuilder<Template20Draggable>& d) {
    d.Field("alwaysGoToCorrect", &Template20Draggable::alwaysGoToCorrect)
        .Field("transformScaleAndRotationOnPickUp", &Template20Draggable::transformScaleAndRotationOnPickUp)
        .Field("unsnapableObject", &Template20Draggable::unsnapableObject)
        .Field("snapWhileMovingOver", &Template20Draggable::snapWhileMovingOver)
        .Field("isDragged", &Template20Draggable::isDragged)
        .Field("disappear", &Template20Draggable::disappear)
        .Field("canFollowMouse", &Template20Draggable::canFollowMouse)
        .Field("targetReached", &Template20Draggable::targetReached)
        .Field("goToCorrect", &Template20Draggable::goToCorrect)
        .Field("decorateMode", &Template20Draggable::decorateMode)
        .Field("coinsValue", &Template20Draggable::coinsValue)
        .Field("spawnCount", &Template20Draggable::spawnCount)
        .Field("draggableLock", &Template20Draggable::draggableLock)
        .Field("hasCloned", &Template20Draggable::hasCloned)
        .Field("correctSound", &Template20Draggable::correctSound)
        .Field("targetLink", &Template20Draggable::targetLink);
  }

  void ChangeStartingPosition(const engine::Vector3& position) { startingPos = position; }
  void SetTargets(std::vector<engine::Handle<Target>> list) { targets = std::move(list); }
  // The free matching spot nearest to the item's logical position (x, y); at equal distance the
  // later one in `targets`; null when every spot is taken.
  Target* FindTarget() const;

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override {}
  void OnColliderReleased() override;

  // Sends the item onto its spot when it is near enough (or always, with `alwaysGoToCorrect`), paying
  // for the spot's first fill; otherwise home.
  void SnappToTarget();
  void SnapIfMovingOver();
  void ReturnToStartPosition();
  engine::Routine MoveToTarget();
  engine::Routine ReturnToStartPos();
  engine::Routine TransformRotationAndScaleToTarget();
  void TargetReached();
  // Leaves a copy at the start while `spawnCount` allows.
  void SpawnNewObject();
  // Remembers the item as unlocked in this scene (the main camera's drag template keeps the list).
  void SavePurchases();

 protected:
  // Collects the spots this item belongs on, in the engine's order.
  void OnCreate() override;
  void OnFirstFrame() override;
  // Once the lock has dealt with a click, the item leaves the lock's holder and a purchase is kept.
  void OnFrame() override;

 private:
  bool Matches(const Target& spot) const;
  // The tool carrying this item (one among its parents), if any.
  Template20Tool* CarryingTool() const;
  engine::Vector3 PointerWorld() const;
};

}  // namespace Vantor
