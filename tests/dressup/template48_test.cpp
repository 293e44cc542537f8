/*
 * Checks the cooking game from the order to the payment: how an order is drawn and fitted on its
 * card, how a dish is graded and paid, and when the next client or the end of the scene follows.
 * Fitting and grading are static functions tested on plain numbers without a scene. The other
 * tests load a scene, wait for an order and serve it by tapping foods; the tap that completes the
 * dish serves it at once. If money objects are laid out, the game then stays in its collecting
 * state until they have been clicked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "engine/random_source.h"
#include "engine/transform.h"

using engine::Vector3;
using Vantor::Template;
using Vantor::Template48;

namespace {

using Template48Test = CookingTest;

TEST_F(Template48Test, AnOrderStacksABottomMiddleAndTopFoodsOnTheCard) {
  Load(R"(, "minIngredientsAmount": 2, "maxIngredientsAmount": 5)");
  ASSERT_TRUE(RunToOrder());
  std::vector<int> sizes;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    // Orders are redrawn in the same scene: seed, remove the old order, place a new one. The old
    // one has to go first, or its foods could be mistaken for the new order's.
    engine->random().Seed(seed);
    game->DestroyOrder(false);
    game->PlaceOrder();
    const std::vector<int> ids = Ids(game->orderFoods);
    const int n = static_cast<int>(ids.size());
    sizes.push_back(n);
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 5);
    EXPECT_EQ(ids.front() / 10, 1) << "a bottom food first";
    EXPECT_EQ(ids.back() / 10, 3) << "a top food last";
    // With two foods there is nothing between the bottom and the top one, and this loop does not
    // run.
    for (int i = 1; i + 1 < n; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)] / 10, 2) << "middle foods between";
    // Each picture stands on the one below: its bottom (0.6 under it) on the other's top (0.4 over).
    for (int i = 1; i < n; ++i) {
      // Local positions are compared because the container may be shrunk to fit the card; in world
      // units the step of 1 would shrink with it.
      const Vector3 below = game->orderFoods[static_cast<std::size_t>(i - 1)]->transform().localPosition();
      const Vector3 above = game->orderFoods[static_cast<std::size_t>(i)]->transform().localPosition();
      EXPECT_NEAR(above.y - below.y, 1.0f, 1e-4f);
      EXPECT_NEAR(above.z, -0.1f * static_cast<float>(i), 1e-5f);
    }
    const engine::Object* cont = game->cont.get();
    ASSERT_NE(cont, nullptr);
    EXPECT_EQ(cont->name(), "order_foods");
    EXPECT_NEAR(cont->transform().position().x, 0, 1e-4f) << "on the card";
    EXPECT_NEAR(cont->transform().position().y, 2, 1e-4f);
    // The card is 3 high: n pictures 1 high are shrunk to 2 high, never below half.
    const float expected = std::max(0.5f, std::min(1.0f, 2.0f / static_cast<float>(n)));
    EXPECT_NEAR(cont->transform().localScale().x, expected, 1e-4f);
  }
  // If all 12 orders had the size of the first, the count would be 12 and the size would not be
  // random at all.
  EXPECT_NE(std::count(sizes.begin(), sizes.end(), sizes.front()), 12) << "sizes vary";
}

TEST_F(Template48Test, OrderSizesAndFallbacks) {
  struct Case {
    const char* fields;
    int low, high;
    bool anyFood;  // every menu food may be drawn anywhere
  };
  // The fields leave an order size the game has to correct or keep. Bounds of 3 and 1 must work
  // like 1 and 3, and bounds of 0 must still give one food.
  const std::vector<Case> cases = {
      {R"(, "minIngredientsAmount": 0, "maxIngredientsAmount": 0)", 1, 1, false},  // never empty
      {R"(, "minIngredientsAmount": 1, "maxIngredientsAmount": 1)", 1, 1, false},  // one bottom food
      {R"(, "minIngredientsAmount": 3, "maxIngredientsAmount": 1)", 1, 3, false},  // bounds swapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Load(c.fields);
    ASSERT_TRUE(RunToOrder());
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      engine->random().Seed(seed);
      game->DestroyOrder(false);
      game->PlaceOrder();
      const std::vector<int> ids = Ids(game->orderFoods);
      ASSERT_GE(static_cast<int>(ids.size()), c.low);
      ASSERT_LE(static_cast<int>(ids.size()), c.high);
      // An order of one food is a bottom food too, so the first place is not given to a top food
      // when it is also the last.
      EXPECT_EQ(ids.front() / 10, 1);
    }
  }
  // Without middle foods the middle of an order draws from every menu food.
  Load(R"(, "minIngredientsAmount": 4, "maxIngredientsAmount": 4)");
  ASSERT_TRUE(RunToOrder());
  // The list is emptied after loading, so only the orders placed from here on meet the missing
  // kind.
  game->midFoods.clear();
  std::vector<int> middles;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    engine->random().Seed(seed);
    game->DestroyOrder(false);
    game->PlaceOrder();
    const std::vector<int> ids = Ids(game->orderFoods);
    ASSERT_EQ(ids.size(), 4u);
    // Dropping the first and last food leaves two middles from each order, 20 in all. One of
    // another kind among them is enough to show that the draw was widened.
    middles.insert(middles.end(), ids.begin() + 1, ids.end() - 1);
  }
  EXPECT_TRUE(std::any_of(middles.begin(), middles.end(), [](int id) { return id / 10 != 2; }));
  // Without top foods every item draws from every menu food.
  game->topFoods.clear();
  std::vector<int> firsts;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    engine->random().Seed(seed);
    game->DestroyOrder(false);
    game->PlaceOrder();
    firsts.push_back(Ids(game->orderFoods).front());
  }
  EXPECT_TRUE(std::any_of(firsts.begin(), firsts.end(), [](int id) { return id / 10 != 1; }));
}

TEST(Template48FitTest, TheOrderOnlyShrinksToTheCardAndNeverBelowHalf) {
  struct Case {
    float boxWidth, boxHeight, scale;
  };
  // A 4 x 3 card: the pictures may fill its width and its height less one unit.
  const std::vector<Case> cases = {{4, 2, 1},        {8, 4, 0.5f}, {20, 2, 0.5f}, {2, 1, 1},
                                   {6, 2, 4.0f / 6}, {0, 2, 1},    {2, 0, 1},     {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.boxWidth << " x " << c.boxHeight);
    EXPECT_FLOAT_EQ(Template48::FitScale(4, 3, c.boxWidth, c.boxHeight), c.scale);
  }
}

TEST(Template48GradeTest, PositionsCountOnlyWhenStacking) {
  struct Case {
    std::vector<int> order, dish;
    bool stacking;
    int grade;
  };
  // Perfect needs every place of the order matched, good more than half of them, and anything less
  // is wrong. Without stacking each ordered food is looked up anywhere in the dish: for 1, 2, 3, 4
  // against 4, 3, 2, 9 three of four are found, which is good.
  const int P = Template48::PERFECT_ORDER, G = Template48::GOOD_ORDER, W = Template48::WRONG_ORDER;
  const std::vector<Case> cases = {
      {{1, 2, 3}, {1, 2, 3}, true, P},
      {{1, 2, 3}, {1, 2, 3}, false, P},
      {{1, 2, 3}, {3, 2, 1}, false, P},  // the right foods in another order
      {{1, 2, 3}, {3, 2, 1}, true, W},   // only the middle matches: 1 of 3
      {{1, 1, 2}, {1, 2, 2}, true, G},   // two of three places
      {{1, 1, 2}, {1, 2, 2}, false, P},  // every picture is somewhere in the dish
      {{1, 2, 3}, {1, 2, 4}, true, G},
      {{1, 2, 3}, {1, 4, 5}, false, W},
      {{1, 2}, {1, 3}, false, W},  // half is not more than half
      {{1}, {2}, true, W},
      {{1, 2, 3, 4}, {4, 3, 2, 9}, false, G},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.order) << " vs " << ::testing::PrintToString(c.dish)
                                      << (c.stacking ? " stacked" : ""));
    EXPECT_EQ(Template48::Grade(c.order, c.dish, c.stacking), c.grade);
  }
}

TEST_F(Template48Test, AServedDishPaysAtOnceWithoutMoneyAndTheClientLeaves) {
  struct Case {
    bool good;
    int giveCoins, paid;
  };
  // A perfect dish pays giveCoins in full and a good one half of it, rounded down: 11 gives 5 and
  // 5 gives 2.
  for (const Case& c : {Case{false, 11, 11}, Case{true, 11, 5}, Case{true, 5, 2}}) {
    SCOPED_TRACE(::testing::Message() << (c.good ? "good, " : "perfect, ") << c.giveCoins);
    Load(R"(, "giveCoins": )" + std::to_string(c.giveCoins));
    ASSERT_TRUE(RunToOrder());
    const int before = Coins();
    std::vector<int> ids = Ids(game->orderFoods);
    // The replacement is the other middle food, so the dish still reaches three items and is
    // served, with two of three right.
    if (c.good) ids[1] = ids[1] == 21 ? 22 : 21;  // the wrong middle food
    for (int id : ids) Tap(At(id));
    EXPECT_TRUE(game->orderFoods.empty()) << "served";
    EXPECT_TRUE(game->spawnedFoods.empty());
    const auto& heard = ClientHeard();
    // The client must hear the event for this grade once and the one for the other grade not at
    // all.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.good ? Event::CORRECT : Event::PERFECT), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.good ? Event::PERFECT : Event::CORRECT), 0);
    Step(120);
    EXPECT_EQ(Coins() - before, c.paid);
    EXPECT_EQ(game->clientServed, 1);
    EXPECT_FALSE(game->orderFoods.empty()) << "the next client's order";
  }
}

TEST_F(Template48Test, MoneyObjectsHoldTheNextClientUntilCollected) {
  struct Case {
    bool good;
    int shown;
  };
  // A perfect dish lays out all three money objects and a good one only one. A click on one is
  // worth 10 or 5 coins, so the totals are 30 and 5.
  for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
    SCOPED_TRACE(c.good ? "good" : "perfect");
    Load("", 3);
    ASSERT_TRUE(RunToOrder());
    std::vector<int> ids = Ids(game->orderFoods);
    // Swapping one top food for the other keeps the dish complete and leaves two of three right,
    // which grades as good.
    if (c.good) ids[2] = ids[2] == 31 ? 32 : 31;
    for (int id : ids) Tap(At(id));
    EXPECT_EQ(game->state, Template48::STAT_COLLECTING_MONEY);
    int shown = 0;
    for (const auto& money : game->moneyList) shown += money->Waiting() ? 1 : 0;
    EXPECT_EQ(shown, c.shown);
    // The client is counted as served although the money still lies there; it is only the next
    // order that has to wait.
    Step(60);
    EXPECT_EQ(game->clientServed, 1);
    EXPECT_TRUE(game->orderFoods.empty()) << "no next order while money waits";
    const int before = Coins();
    for (int i = 0; i < c.shown; ++i) {
      const Vector3 at = game->moneyList[static_cast<std::size_t>(i)]->transform().position();
      Tap(at);
      // The second click must add nothing. If it paid again, the coin total below would come out
      // too high.
      Tap(at);  // a second click on a collected object
    }
    EXPECT_EQ(game->state, Template::STAT_ENABLED);
    Step(120);
    EXPECT_EQ(Coins() - before, c.shown * (c.good ? 5 : 10)) << "each collecting click pays once";
    // With the money collected the game goes on, and the next order may appear.
    EXPECT_TRUE(RunToOrder());
  }
}

TEST_F(Template48Test, TheSceneEndsAfterItsClients) {
  // With no clients the end comes before any order is placed; with one it comes after that client
  // is served. Both must reach the next scene.
  for (int clients : {0, 1}) {
    SCOPED_TRACE(::testing::Message() << clients << " clients");
    Load(R"(, "clientsAmount": )" + std::to_string(clients), 0,
         R"(, {"name": "GameManager", "components": [{"type": "GameManager"}]})");
    if (clients == 0) {
      EXPECT_EQ(game->state, Template::STAT_TIMEOUT) << "at its first frame";
      EXPECT_TRUE(game->orderFoods.empty());
    } else {
      ASSERT_TRUE(RunToOrder());
      // The game may be destroyed by the scene change while the loop below runs. The handle is
      // tested before the state is read, so a vanished game counts as ended and is not followed.
      const engine::Handle<Vantor::Template48> playing = game->HandleAs<Vantor::Template48>();
      TapOrder();
      // The end sequence begins within a few frames; the scene may even be gone by then.
      bool ending = false;
      for (int i = 0; i < 5 && !ending; ++i) {
        Step();
        ending = !playing || playing->state != Template::STAT_ENABLED;
      }
      EXPECT_TRUE(ending) << "the end sequence";
    }
    for (int i = 0; i < 120 && engine->scenes().activeScene().name() != "After"; ++i) Step();
    EXPECT_EQ(engine->scenes().activeScene().name(), "After");
  }
  // The last client's money is collected first.
  Load(R"(, "clientsAmount": 1)", 1, R"(, {"name": "GameManager", "components": [{"type": "GameManager"}]})");
  ASSERT_TRUE(RunToOrder());
  TapOrder();
  // A second passes with the money still lying there; the scene must neither end nor change until
  // it is clicked.
  Step(60);
  EXPECT_EQ(game->state, Template48::STAT_COLLECTING_MONEY);
  EXPECT_EQ(engine->scenes().activeScene().name(), "Cooking");
  Tap(game->moneyList[0]->transform().position());
  for (int i = 0; i < 120 && engine->scenes().activeScene().name() != "After"; ++i) Step();
  EXPECT_EQ(engine->scenes().activeScene().name(), "After");
}

TEST_F(Template48Test, ADishWithAnEndAnimationFadesOutAndOtherwiseGoesAtOnce) {
  Load("");
  ASSERT_TRUE(RunToOrder());
  // The bottom food's copies fade out over a second.
  Animate(MenuFood(11).object(), Event::END, 1);
  Animate(MenuFood(12).object(), Event::END, 1);
  MenuFood(11).animationController = MenuFood(11).GetComponent<Controller>()->HandleAs<Controller>();
  MenuFood(12).animationController = MenuFood(12).GetComponent<Controller>()->HandleAs<Controller>();
  TapOrder();
  // The dish list is empty as soon as the order is served, even though the fading copy is still in
  // the scene. The two must not be taken for the same thing.
  ASSERT_TRUE(game->spawnedFoods.empty());
  auto dish = engine->FindComponentsOfType<Vantor::Template48FoodCont>();
  ASSERT_EQ(dish.size(), 1u) << "only the bottom food is left";
  const engine::Handle<Vantor::Template48FoodCont> fading = dish[0]->HandleAs<Vantor::Template48FoodCont>();
  EXPECT_FALSE(fading->enabled()) << "no longer dragged";
  // 29 frames are just short of half a second and two more pass it, which brackets the start of
  // the fade from both sides.
  Step(29);
  EXPECT_FALSE(fading->playObj->scriptedAnimator()->HasPlayingSlot(Event::END, false));
  Step(2);
  EXPECT_TRUE(fading->playObj->scriptedAnimator()->HasPlayingSlot(Event::END, false)) << "after half a second";
  // 70 frames are longer than the one-second animation, so the copy has time to finish and be
  // removed.
  Step(70);
  EXPECT_FALSE(fading) << "removed once faded";
}

}  // namespace
