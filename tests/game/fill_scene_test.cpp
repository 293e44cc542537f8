#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "shipped_game.h"
#include "templates/dressup/template43.h"
#include "templates/dressup/template43_layer.h"

namespace {

// The fill walk up to its first fill: red from the palette, then a tap on the ball's top left
// quarter. That quarter turns red up to its outlines; the rest of the ball and the house stay
// as they were.
TEST(FillSceneTest, ATapAfterAPalettePickFillsItsAreaInThatColour) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "fill.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 6.9);
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Fill");
  const engine::Color32 red = engine::ToColor32(Vantor::Template43::fillColor);
  EXPECT_EQ(red, engine::Color32(229, 57, 53, 255)) << "the palette's red";

  int ballRed = 0, ballWhite = 0, houseRed = 0;
  for (auto* layer : game.engine().FindComponentsOfType<Vantor::Template43Layer>()) {
    ASSERT_TRUE(layer->texture);
    const auto& pixels = layer->texture->texels();
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        const engine::Color32 p = pixels.At(x, y);
        if (layer->object().name() == "house") {
          houseRed += p == red;
        } else {
          ballRed += p == red;
          ballWhite += p == engine::Color32(255, 255, 255, 255);
        }
      }
  }
  // The quarter left of the seam and above the middle line is some 5500 pixels.
  EXPECT_GT(ballRed, 4000);
  EXPECT_LT(ballRed, 9000) << "only the tapped quarter";
  EXPECT_GT(ballWhite, 20000) << "the other quarters stay white";
  EXPECT_EQ(houseRed, 0);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
