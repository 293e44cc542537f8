/*
 * Keeps the lock badge prefabs and a font together in one data asset, with Describe tying each
 * member to a named field of the asset's data.
 */
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/data_asset.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/text/font.h"

namespace Vantor {

// The badge templates of run-time item locks, the resource "LocksPrefabs" of the game's data.
class LocksPrefabs : public engine::DataAsset {
  ENGINE_CLASS(LocksPrefabs, engine::DataAsset)

 public:
  static constexpr const char* RESOURCE_NAME = "LocksPrefabs";

  // The pointers start out null and stay so for fields the data does not fill, so test them before
  // use.
  std::shared_ptr<engine::Prefab> adLock;
  std::shared_ptr<engine::Prefab> coinsLock;
  std::shared_ptr<engine::Prefab> consumableCoinsLock;
  std::shared_ptr<engine::Prefab> levelLock;
  std::shared_ptr<engine::Font> coinsTextFont;

  static void Describe(engine::DataAssetBuilder<LocksPrefabs>& d) {
    // These strings are the data's keys; changing one cuts it off from existing assets.
    d.Field("adLock", &LocksPrefabs::adLock)
        .Field("coinsLock", &LocksPrefabs::coinsLock)
        .Field("consumableCoinsLock", &LocksPrefabs::consumableCoinsLock)
        .Field("levelLock", &LocksPrefabs::levelLock)
        .Field("coinsTextFont", &LocksPrefabs::coinsTextFont);
  }
};

}  // namespace Vantor
