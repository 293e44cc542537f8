#pragma once

#include <memory>
#include <string>

#include "engine/animation/skeleton_data.h"
#include "engine/render/sprite.h"

namespace Vantor {

// One cell picture of a dress-up list while the lists are built: a sprite, or the skeletal
// animation shown when there is none, and the thumbnail id the cell keeps.
struct Template45Category {
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;
  std::string itemID;
};

}  // namespace Vantor
