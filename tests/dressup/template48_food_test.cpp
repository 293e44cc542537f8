/*
 * Plays the dish-building side of the cooking game: foods are tapped or dragged from the menu,
 * stacked, taken back, thrown away or dropped on the client. Each test loads a scene and runs it
 * until an order is placed, since the gestures act on a game that is waiting for a dish. The dish
 * is read from spawnedFoods, bottom item first, while a copy still on its way is held by its menu
 * food. The tens digit of a food's id gives its kind: 1 for bottom, 2 for middle and 3 for top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cooking_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/resources.h"
#include "engine/transform.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template48FoodCont;

namespace {

// Adds shorthands for the dish and for whole drag gestures to the cooking fixture.
class Template48FoodTest : public CookingTest {
 protected:
  // at() throws when the dish has fewer items, so a missing one fails the test instead of reading
  // past the end.
  PlayObj& Dish(std::size_t i) { return *game->spawnedFoods.at(i); }
  Vector3 DishAt(std::size_t i) { return Dish(i).transform().position(); }
  // Presses at `from`, drags to `to` and lets go there.
  void DragTo(Vector3 from, Vector3 to) {
    // The move starts 0.2 to the right of the grabbed point, so the dragged item ends about 0.2 to
    // the left of where the finger lets go. The last Step lets the game handle the release before
    // the caller looks.
    Grab(from);
    MoveFinger(from + Vector3(0.2f, 0, 0), to, 10);
    Finger(to, false);
    Step();
  }
  // These two points have to agree with where the scene puts the clear button and the trash bin.
  static inline const Vector3 kClear{5.5f, 3.5f, 0};
  static inline const Vector3 kTrash{5.5f, 0.5f, 0};
  // Counts copies wherever they are, gliding or fading ones too, so it can be higher than the
  // number of items in the dish.
  int CopiesOnScene() { return static_cast<int>(engine->FindComponentsOfType<Template48FoodCont>().size()); }
};

TEST_F(Template48FoodTest, TappedFoodsStackAndReplaceTheirKind) {
  struct Case {
    bool stacking;
    std::vector<int> taps, dish;
  };
  const std::vector<Case> cases = {
      {false, {11, 21}, {11, 21}},
      {false, {11, 12}, {12}},          // a second bottom food replaces the first
      {true, {11, 12}, {12}},           // also when stacking
      {false, {11, 21, 22}, {11, 22}},  // without stacking one of each kind
      {true, {11, 21, 22}, {11, 21, 22}},
      {false, {21, 11}, {11, 21}},  // the bottom food goes under
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.taps) << (c.stacking ? " stacking" : ""));
    // A dish is served once it has as many items as the order. With five ordered, the two or three
    // taps here leave it standing to be read.
    Load(std::string(R"(, "minIngredientsAmount": 5, "maxIngredientsAmount": 5, "stacking": )") +
         (c.stacking ? "true" : "false"));
    ASSERT_TRUE(RunToOrder());
    for (int id : c.taps) Tap(At(id));
    EXPECT_EQ(Ids(game->spawnedFoods), c.dish);
    // A replaced copy must leave the scene as well as the list; comparing only the ids would miss
    // one left behind.
    EXPECT_EQ(CopiesOnScene(), static_cast<int>(c.dish.size())) << "replaced copies are gone";
  }
  // Each item stands on the one below: its bottom (0.6 under it) on the other's top (0.4 over).
  Load(R"(, "minIngredientsAmount": 5, "maxIngredientsAmount": 5, "stacking": true)");
  ASSERT_TRUE(RunToOrder());
  Tap(At(11));
  Tap(At(21));
  Tap(At(31));
  EXPECT_EQ(DishAt(0), Vector3(3, -1.5f, 0)) << "the bottom on the food target";
  // The bottom stands at y -1.5, so its top is at -1.1 and the next item's middle 0.6 above that,
  // at -0.5. The third follows the same way: -0.5 + 0.4 + 0.6 = 0.5.
  EXPECT_NEAR(DishAt(1).y, -0.5f, 1e-5f);
  EXPECT_NEAR(DishAt(1).z, -0.4f, 1e-5f);
  EXPECT_NEAR(DishAt(2).y, 0.5f, 1e-5f);
  EXPECT_NEAR(DishAt(2).z, -0.5f, 1e-5f);
  // The item's own record of its place must match where the stacking put it.
  EXPECT_EQ(Dish(2).GetComponent<Template48FoodCont>()->startPosition, DishAt(2));
  EXPECT_EQ(Dish(2).transform().parent()->object().name(), "food_cont");
}

TEST_F(Template48FoodTest, FirstItemMustBeBottomFood) {
  Load(R"(, "firstItemMustBeBottomFood": true)");
  ASSERT_TRUE(RunToOrder());
  Tap(At(21));
  Tap(At(31));
  EXPECT_TRUE(game->spawnedFoods.empty()) << "middle and top foods wait for the bottom";
  Tap(At(11));
  Tap(At(21));
  EXPECT_EQ(Ids(game->spawnedFoods), (std::vector<int>{11, 21}));
  // The first tap takes the middle food off and the second the bottom one, which brings back the
  // empty dish the rule applies to.
  Tap(kClear);
  Tap(kClear);
  EXPECT_TRUE(game->spawnedFoods.empty()) << "the clear button takes the last item each";
  Tap(At(21));
  EXPECT_TRUE(game->spawnedFoods.empty()) << "an empty dish needs its bottom again";
  // With stacking the rule is off.
  Load(R"(, "firstItemMustBeBottomFood": true, "stacking": true)");
  ASSERT_TRUE(RunToOrder());
  Tap(At(21));
  EXPECT_EQ(Ids(game->spawnedFoods), (std::vector<int>{21}));
}

TEST_F(Template48FoodTest, AnUnusableFoodBlinksThreeTimes) {
  Load(R"(, "firstItemMustBeBottomFood": true)");
  ASSERT_TRUE(RunToOrder());
  engine::SpriteRenderer& sprite = *MenuFood(21).spriteRenderer;
  // Each dip falls from 0.75 by 0.05 a step to 0.25 at step 10 and climbs to 0.70 at step 19; the
  // next dip starts again at 0.75. Three dips of 20 values, a closing 0.75 and the normal 1 make
  // 62 values.
  std::vector<float> expected;
  for (int dip = 0; dip < 3; ++dip)
    for (int step = 0; step < 20; ++step)
      expected.push_back(0.75f - 0.05f * static_cast<float>(step <= 10 ? step : 20 - step));
  expected.push_back(0.75f);
  expected.push_back(1);
  std::vector<float> seen;
  Finger(At(21), true);
  Step();
  // The release is not stepped here. The first Step of the loop handles it and already gives the
  // first value of the blink, so an extra Step would shift the whole comparison by one.
  Finger(At(21), false);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Step();  // one step of 0.01 s a frame
    // Red stays full while green and blue drop together, so the food blinks red.
    EXPECT_EQ(sprite.color.r, 1);
    EXPECT_EQ(sprite.color.g, sprite.color.b);
    seen.push_back(sprite.color.g);
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "step " << i;
}

TEST_F(Template48FoodTest, ACopyDroppedOnTheClearButtonIsThrownAway) {
  Load(R"(, "onFoodDropSound": {"audioClip": "Sounds/pop"})");
  ASSERT_TRUE(RunToOrder());
  const auto clip = engine->resources().Load<engine::AudioClip>("Sounds/pop");
  DragTo(At(11), kClear);
  EXPECT_TRUE(game->spawnedFoods.empty());
  // One more frame is allowed for the copy to leave the scene; the dish is checked before it, as
  // nothing may have joined it.
  Step();
  EXPECT_EQ(CopiesOnScene(), 0);
  EXPECT_EQ(Playing(clip), 1);
  EXPECT_TRUE(MenuFood(11).Usable());
}

TEST_F(Template48FoodTest, ACopyLetGoElsewhereGlidesToTheDishAndItsFoodWaits) {
  Load("");
  ASSERT_TRUE(RunToOrder());
  // The drop is level with the dish target, so the glide runs along x only and one frame's change
  // in x is the whole distance covered. About 5.2 units remain, roughly a third of a second.
  DragTo(At(11), Vector3(-2, -1.5f, 0));
  PlayObj* copy = MenuFood(11).spawnedFood.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(game->spawnedFoods.empty()) << "not on the dish yet";
  Vector3 last = copy->position();
  Step();
  EXPECT_NEAR(copy->position().x - last.x, 15 * kDt, 1e-4f) << "15 units a second";
  EXPECT_FALSE(MenuFood(11).Usable());
  Tap(At(11));  // its own copy still glides: nothing
  EXPECT_EQ(CopiesOnScene(), 1);
  Tap(At(21));  // other foods stay usable
  EXPECT_EQ(Ids(game->spawnedFoods), (std::vector<int>{21}));
  Step(20);
  // The bottom food arrives after the middle one was tapped and still goes under it, so the dish
  // is ordered by kind and not by arrival.
  EXPECT_EQ(Ids(game->spawnedFoods), (std::vector<int>{11, 21}));
  EXPECT_NEAR(DishAt(0).x, 3, 0.011f);
  EXPECT_EQ(DishAt(0).z, 0) << "the bottom food at z 0";
  EXPECT_TRUE(MenuFood(11).Usable());
  // Once the copy has joined the dish the menu food lets go of it, which is what makes the food
  // usable again.
  EXPECT_EQ(MenuFood(11).spawnedFood.get(), nullptr);
}

TEST_F(Template48FoodTest, ACopyStillGlidingWhenTheDishIsServedJoinsNoOtherDish) {
  Load(R"(, "minIngredientsAmount": 1, "maxIngredientsAmount": 1)");
  ASSERT_TRUE(RunToOrder());
  DragTo(At(12), Vector3(-6, -1.5f, 0));  // far away: a long glide
  // A handle turns false when its object is destroyed, so it can still be tested after the glide,
  // where a plain pointer would dangle.
  const engine::Handle<PlayObj> gliding = MenuFood(12).spawnedFood;
  ASSERT_TRUE(gliding);
  Tap(At(11));  // the one-item order is served
  // The glide is about 9 units at 15 a second, some 0.6 s, so 60 frames see it through to its end.
  Step(60);
  EXPECT_FALSE(gliding) << "gone once its glide ended";
  ASSERT_TRUE(RunToOrder());
  EXPECT_TRUE(game->spawnedFoods.empty()) << "the next order's dish starts empty";
}

TEST_F(Template48FoodTest, ACopyDroppedOnTheClientServesOnlyAOneItemOrder) {
  struct Case {
    int items;
    bool served;
  };
  for (const Case& c : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(::testing::Message() << c.items << " items");
    Load(R"(, "minIngredientsAmount": )" + std::to_string(c.items) + R"(, "maxIngredientsAmount": )" +
         std::to_string(c.items));
    ASSERT_TRUE(RunToOrder());
    // Food 11's copies get a one-second END animation. Without one a served copy goes at once
    // anyway, and its leaving without a fade would show nothing.
    Animate(MenuFood(11).object(), Event::END, 1);
    MenuFood(11).animationController = MenuFood(11).GetComponent<Controller>()->HandleAs<Controller>();
    const int first = Ids(game->orderFoods).front();
    DragTo(At(first), Vector3(-3, 1, 0));
    if (c.served) {
      EXPECT_TRUE(game->orderFoods.empty()) << "served at once";
      Step();
      EXPECT_EQ(CopiesOnScene(), 0) << "removed without fading";
    } else {
      // One copy cannot fill an order of three, so the drop on the client counts like any other
      // drop and the copy sets off for the dish.
      EXPECT_TRUE(game->spawnedFoods.empty());
      EXPECT_NE(MenuFood(first).spawnedFood.get(), nullptr) << "it glides to the dish";
    }
  }
}

TEST_F(Template48FoodTest, TheTopItemIsDraggedAloneAndALowerOneTakesTheDish) {
  // Four foods are ordered and three are tapped, so the dish is not served and its items stay free
  // to be dragged.
  Load(R"(, "minIngredientsAmount": 4, "maxIngredientsAmount": 4, "stacking": true,
          "onFoodDropSound": {"audioClip": "Sounds/pop"})");
  ASSERT_TRUE(RunToOrder());
  const auto clip = engine->resources().Load<engine::AudioClip>("Sounds/pop");
  Tap(At(11));
  Tap(At(21));
  Tap(At(31));
  const std::vector<Vector3> start = {DishAt(0), DishAt(1), DishAt(2)};
  // The top item alone; let go nowhere, it glides back.
  Grab(start[2]);
  MoveFinger(start[2] + Vector3(0.2f, 0, 0), start[2] + Vector3(-2, 0.5f, 0), 5);
  EXPECT_NEAR(DishAt(2).x, start[2].x - 2.2f, 1e-3f) << "the grip kept";
  // The bin is looked up by name: it is found during the drag and must not be found once the drag
  // is over.
  EXPECT_TRUE(engine::Object::Find("trash")) << "the trash bin shows while a dish item is dragged";
  EXPECT_EQ(DishAt(0), start[0]);
  EXPECT_EQ(DishAt(1), start[1]);
  Finger(start[2] + Vector3(-2, 0.5f, 0), false);
  Step(30);
  EXPECT_NEAR(DishAt(2).x, start[2].x, 0.011f);
  EXPECT_NEAR(DishAt(2).y, start[2].y, 0.011f);
  // A lower item takes the whole dish, onto the trash: all of it goes.
  Grab(start[0]);
  // All three items are checked for the same shift of 1.2, the finger's 1 plus the 0.2 of the
  // grip, so the stack moves as one piece.
  MoveFinger(start[0] + Vector3(0.2f, 0, 0), start[0] + Vector3(-1, 0, 0), 5);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(DishAt(i).x, start[i].x - 1.2f, 0.02f);
  const Vector3 bin = kTrash;
  // The second move begins where the first ended, so the finger never jumps while it holds the
  // dish.
  MoveFinger(start[0] + Vector3(-1, 0, 0), bin, 5);
  Finger(bin, false);
  Step();
  EXPECT_TRUE(game->spawnedFoods.empty());
  Step();
  EXPECT_EQ(CopiesOnScene(), 0);
  // Three items are thrown away but the sound plays once, for the drop and not for each item.
  EXPECT_EQ(Playing(clip), 1);
  EXPECT_FALSE(engine::Object::Find("trash")) << "hidden again";
}

}  // namespace
