#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/temp_folder.h"
#include "shipped_game.h"
#include "templates/dressup/scroll_view_item.h"

namespace {

// The shipped dress-up scene's ad-locked ball: a tap on its cell shows a rewarded ad on the stand-ins,
// the reward opens the lock, and the purchase keeps it open when the scene is entered again.
class DressupAdItemTest : public ::testing::Test {
 protected:
  // The ball's cell, when its category is shown.
  static Vantor::ScrollViewItem* Ball(ShippedGame& game) {
    for (auto* cell : game.engine().FindComponentsOfType<Vantor::ScrollViewItem>())
      if (cell->item && cell->item->name() == "ball") return cell;
    return nullptr;
  }
  static bool HasAdLock(const Vantor::ScrollViewItem& cell) {
    for (const auto& child : cell.object().children())
      if (child->name() == "ad_lock") return true;
    return false;
  }
};

TEST_F(DressupAdItemTest, TheRewardedAdOpensTheBallForGood) {
  TempFolder folder;
  const auto path = folder.path() / "walk.txt";
  // Wardrobe door; the second category; the ball's cell; next (to the map); the door again; the
  // second category.
  std::ofstream(path) << "4.0 189 323 down\n4.1 189 323 up\n7.0 59 342 down\n7.1 59 342 up\n"
                         "8.0 155 341 down\n8.1 155 341 up\n11.0 934 138 down\n11.1 934 138 up\n"
                         "15.0 189 323 down\n15.1 189 323 up\n18.0 59 342 down\n18.1 59 342 up\n21.0 back\n";
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(path.string(), error)) << error;
  ShippedGame game;
  game.PlayUntil(script, 7.9);
  Vantor::ScrollViewItem* ball = Ball(game);
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->lockedWithAd);
  EXPECT_TRUE(HasAdLock(*ball));
  EXPECT_EQ(Kestrova::Ads::AdServices::total_shown, 0);

  game.PlayUntil(script, 10.0);
  EXPECT_EQ(Kestrova::Ads::AdServices::total_shown, 1) << "the rewarded ad";
  ball = Ball(game);
  ASSERT_NE(ball, nullptr);
  EXPECT_FALSE(ball->lockedWithAd);
  EXPECT_FALSE(HasAdLock(*ball));

  game.PlayUntil(script, 19.5);
  ASSERT_GE(game.met.size(), 2u);
  EXPECT_EQ(game.met.back(), "Dressup");
  EXPECT_NE(std::find(game.met.begin(), game.met.end(), "Map"), game.met.end());
  ball = Ball(game);
  ASSERT_NE(ball, nullptr) << "the second category is shown again";
  EXPECT_FALSE(ball->lockedWithAd) << "the purchase was stored";
  EXPECT_FALSE(HasAdLock(*ball));
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
