#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/prefab.h"
#include "templates/play/reward_item.h"

namespace Vantor {

// The rewards of the level-up reward screen as the scene lists them, and the effects each comes in with.
class RewardsList : public engine::Component {
  ENGINE_CLASS(RewardsList, engine::Component)

 public:
  std::vector<engine::Handle<RewardItem>> rewards;
  std::shared_ptr<engine::Prefab> whiteRaysPrefab;
  std::shared_ptr<engine::Prefab> unlockItemAnimationPrefab;
  std::shared_ptr<engine::Prefab> starsSparkleAnimationPrefab;

  static void Describe(engine::ComponentBuilder<RewardsList>& d) {
    d.Field("rewards", &RewardsList::rewards)
        .Field("whiteRaysPrefab", &RewardsList::whiteRaysPrefab)
        .Field("unlockItemAnimationPrefab", &RewardsList::unlockItemAnimationPrefab)
        .Field("starsSparkleAnimationPrefab", &RewardsList::starsSparkleAnimationPrefab);
  }
};

}  // namespace Vantor
