#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "framework/play_obj.h"
#include "framework/play_obj_roles.h"
#include "templates/dressup/template45_item.h"

namespace Vantor {

// A placeable dress-up or decorate item. In decorate mode its copies are dragged freely: dropped on
// the trash bin they go, dropped over a list (or outside the allowed areas) they slide back at
// 8.5 units a second. A play object carrying it is drawn into the scene's smart object when no
// filter is given.
class DecorateItem : public engine::Component, public engine::ColliderPointerListener, public DrawnIntoSmartObject {
  ENGINE_CLASS(DecorateItem, engine::Component)

 public:
  static constexpr float kReturnSpeed = 8.5f;

  // The record of the cell that placed this copy; only copies with one are stored.
  std::optional<Template45Item> itemData;
  std::shared_ptr<engine::AudioClip> appearSound;
  float appearSoundVolume = 0;
  engine::Vector3 spawnPosition;
  bool alreadySpawned = false;
  // objectIDs of leader items: this item is shown and hidden with any of them.
  std::vector<std::string> autoAddWithItemList;
  bool canFollowMouse = false;
  bool followingMouse = false;
  engine::Vector3 offset;
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::PolygonCollider2D> polygonCollider;
  engine::Vector3 endPosition;
  bool goBackToScreen = false;

  static void Describe(engine::ComponentBuilder<DecorateItem>& d) {
    d.Field("appearSound", &DecorateItem::appearSound)
        .Field("appearSoundVolume", &DecorateItem::appearSoundVolume)
        .Field("autoAddWithItemList", &DecorateItem::autoAddWithItemList);
  }

  void OnColliderPressed() override;
  void OnColliderReleased() override;
  // Whether the item lies over one of the lists; sets `endPosition` beside it.
  bool IsBehindScrollBars();
  // Whether the item sticks out of the top or bottom of the screen; sets `endPosition` inside.
  bool IsOutOfScreen();
  void SavePositionData();

  // The item's logical position (its play object's, else its transform's) and moving it.
  engine::Vector3 Position() const;
  void MoveTo(const engine::Vector3& at);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
