#pragma once

#include "animation/draw_layer.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "framework/movable_tool.h"
#include "framework/tool_lock.h"

namespace Vantor {

// The drawing and erasing tool of the painting and face-paint scenes. Dragged over a drawing layer it
// paints (and makes its group the active one of the scene's tool-group controller), over an erasing
// layer it scrubs. It counts its uses, carries a lock badge, and remembers the tools the player
// unlocked in the scene.
class Tool : public MovableTool, public engine::OverlapListener2D, public engine::ColliderPointerListener {
  ENGINE_CLASS(Tool, MovableTool)

 public:
  enum class GameState : int { ENABLED = 0, DISABLED = 1 };

  GameState state = GameState::ENABLED;
  float toolScale = 1;    // radius of the working circle; the layers size their brush from it
  int layerRelation = 0;  // matched against a drawing layer's tool relation
  int toolGroup = 0;
  int uses = 0;           // drags begun
  float useTime = 0;      // seconds of drag steps
  engine::Handle<DrawLayer> relatedLayer;  // erased when another group becomes active
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  bool disabled = false;
  bool wasActive = false;  // `active` as it was at the start of this frame step
  engine::Handle<ToolLock> toolLock;

  static void Describe(engine::ComponentBuilder<Tool>& d) {
    d.Field("layerRelation", &Tool::layerRelation)
        .Field("toolGroup", &Tool::toolGroup)
        .Field("relatedLayer", &Tool::relatedLayer)
        .Method("DisableTool", &Tool::DisableTool)
        .Method("SavePurchases", &Tool::SavePurchases);
  }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

  // Released over the tool: the lock badge, if any, is asked to lift.
  void OnColliderReleased() override;

  void OnOverlapBegin(engine::Collider2D& other) override;
  void OnOverlapStay(engine::Collider2D& other) override;
  void OnOverlapEnd(engine::Collider2D& other) override;

  // Switches the tool off for good and sends it back to its start.
  void DisableTool();
  // Adds the tool to the scene's unlocked tools and stores the list under the scene's key.
  void SavePurchases();

  // The key of the tools unlocked in a scene.
  static std::string PurchasedToolsKey(const std::string& sceneID);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool Locked() const;
  // Takes a lift the lock badge reports; a non-consumable one is saved with the scene's tools.
  void TakePurchase();
  void SetLoopingAnimation(const std::string& name);
};

}  // namespace Vantor
