#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "shipped_game.h"
#include "templates/dressup/template44_layer.h"

namespace {

// The brush walk up to the end of its first finger stroke: red from the palette, then a stroke over
// the fish. Paint lands inside the fish's shape and nowhere outside it; the flower, away from the
// stroke, stays as it was.
TEST(BrushSceneTest, AStrokePaintsInsideThePictureAndNowhereOutsideIt) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "brush.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 8.9);
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Brush");

  int paintedInside = 0, paintedOutside = 0, flowerChanged = 0;
  for (auto* layer : game.engine().FindComponentsOfType<Vantor::Template44Layer>()) {
    const auto now = layer->drawableTexture->GetPixels32();
    ASSERT_EQ(now.size(), layer->originalPixelsColors.size());
    const auto unpainted = layer->originalTexture->texels().pixels;
    for (std::size_t i = 0; i < now.size(); ++i) {
      const bool inside = layer->originalPixelsColors[i].a > 0;
      const bool changed = now[i] != unpainted[i];
      if (layer->object().name() == "flower") {
        flowerChanged += changed;
      } else if (inside) {
        paintedInside += changed && now[i].r > now[i].g;
      } else {
        paintedOutside += now[i].a > 0;
      }
    }
  }
  EXPECT_GT(paintedInside, 2000) << "a red stroke across the fish";
  EXPECT_EQ(paintedOutside, 0);
  EXPECT_EQ(flowerChanged, 0);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

// The whole brush walk up to its return to the map: the map's own bars were kept from the first
// visit, so the second visit adds no second coin counter or level bar (a second level bar stays put
// in the scrolled world while the kept one rides with the camera).
TEST(BrushSceneTest, BackOnTheMapTheKeptBarsAreTheOnlyOnes) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "brush.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 18.5);
  ASSERT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Brush", "Map"}));
  EXPECT_EQ(game.engine().FindComponentsOfType<Vantor::LevelUpSystem>(true).size(), 1u);
  EXPECT_EQ(game.engine().FindComponentsOfType<Vantor::CoinSystem>(true).size(), 1u);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
