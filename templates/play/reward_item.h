#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"

namespace Vantor {

// One reward of the level-up reward screen, on a scene object with a sprite or a mesh. A release on
// it opens `sceneLink`; the link "watch_ad" makes it the coins reward, which pays `coinsRewardValue`
// after a completed rewarded video. Its parent is its holder (the effects it comes in with).
class RewardItem : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(RewardItem, engine::Component)

 public:
  enum State { STAT_ENABLED = 0, STAT_SHOWING_VIDEO_AD = 1 };
  static constexpr const char* kWatchAdLink = "watch_ad";

  State state = STAT_ENABLED;
  int level = 0;
  std::string sceneLink;
  int coinsRewardValue = 0;
  engine::Handle<engine::CircleCollider2D> circleCollider;

  static void Describe(engine::ComponentBuilder<RewardItem>& d) {
    d.Field("level", &RewardItem::level)
        .Field("sceneLink", &RewardItem::sceneLink)
        .Field("coinsRewardValue", &RewardItem::coinsRewardValue);
  }

  // Scales the item so that its larger half-extent (of its own sprite, else mesh) is at most 1.6.
  void CalculateSize();
  // Shows the bars, pays the coins at the item and hides its holder.
  void GiveRewardForAd();

  void OnColliderReleased() override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Vantor
