/*
 * Tests the parts of the catalogue screen on small scenes built in code: time texts, the new
 * badge, the show-more buttons, the grid of released games with its cards, and the carousel of
 * upcoming games. The Make functions assemble a scene, and the grid and carousel controllers then
 * build their cards or views from Manager::Data, so the data has to be set before the scene is
 * made. After that, time moves only as the tests run frames, and they compare positions, heights
 * and active flags at chosen moments. Pictures come from the fixture's server and are awaited with
 * Until.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "catalogue_fixture.h"
#include "club/catalogue/new_indicator_animation_controller.h"
#include "club/catalogue/released_subscription_game_button_controller.h"
#include "club/catalogue/show_more_less_button_view.h"
#include "club/catalogue/subscription_game_button_view.h"
#include "club/catalogue/subscription_games_screen_manager.h"
#include "club/catalogue/time_formatter.h"
#include "club/catalogue/upcoming_subscription_game_controller.h"
#include "club/catalogue/upcoming_subscription_game_view.h"
#include "club/ui/on_off_point_view.h"
#include "club/ui/swipe_detector.h"
#include "club/ui/toggle_height.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

using namespace Kestrova::Subscription::Catalogue;
using Kestrova::Subscription::UI::SubscriptionSwipeDirection;
using Kestrova::Subscription::UI::SwipeDetector;
using Kestrova::Subscription::UI::ToggleHeight;

// Declared ahead because the fixture names them as return types, while their definitions stand
// further down beside the tests that use them. An incomplete type is enough for a declaration, but
// not for the function bodies.
struct ShowMoreLessScene;
struct GridScene;
struct CarouselScene;

// The scene builders are members so that they can reach the fixture's own helpers, such as Rect
// and the engine.
class CatalogueCardsTest : public CatalogueTest {
 protected:
  ShowMoreLessScene MakeShowMoreLess();
  GridScene MakeGrid();
  CarouselScene MakeCarousel();
};

TEST_F(CatalogueCardsTest, FormatsTheTwoLargestComponentsAndComparesMinutesAndSeconds) {
  using namespace std::chrono;
  struct Case {
    milliseconds span;
    const char* text;
  };
  // The second part is the unit directly below the first and is left out when zero, so 1 day and
  // 30 minutes gives "1d" and not "1d 30m". Fractions of a second are cut off, not rounded: 4
  // minutes 9.999 seconds gives "4m 9s". A negative span shows its seconds part alone, so minus 2
  // minutes 5 seconds gives "-5s".
  const Case cases[] = {
      {days(2) + hours(5) + minutes(3), "2d 5h"},
      {days(1) + minutes(30), "1d"},
      {hours(10), "10h"},
      {hours(3) + minutes(7) + seconds(50), "3h 7m"},
      {minutes(4) + seconds(9) + milliseconds(999), "4m 9s"},
      {minutes(4), "4m"},
      {seconds(59), "59s"},
      {milliseconds(999), "0s"},
      {seconds(-5), "-5s"},
      {-(minutes(2) + seconds(5)), "-5s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeFormatter::FormatTimespanToString(c.span), c.text);
  }
  EXPECT_FALSE(TimeFormatter::ShouldUpdateTimeString(hours(1) + seconds(5), hours(2) + seconds(5)))
      << "hours are not compared";
  // 5 s and 5.9 s have the same whole second, so the shown text would not change.
  EXPECT_FALSE(TimeFormatter::ShouldUpdateTimeString(seconds(5), seconds(5) + milliseconds(900)));
  EXPECT_TRUE(TimeFormatter::ShouldUpdateTimeString(seconds(5), seconds(6)));
  // The seconds are 0 in both spans; it is the minutes that differ.
  EXPECT_TRUE(TimeFormatter::ShouldUpdateTimeString(minutes(1), minutes(2)));
}

TEST_F(CatalogueCardsTest, TheNewBadgeGrowsEachImageOverTheOtherInTurnWhileEnabled) {
  auto* badge = Rect("Badge", 100, 100, 40, 40);
  // Kept inactive while it is put together, so that the controller is first enabled when both
  // images are assigned.
  badge->object().SetActive(false);
  auto* first = Rect("First", 0, 0, 40, 40, &badge->object())->object().AddComponent<engine::Image>();
  auto* second = Rect("Second", 0, 0, 40, 40, &badge->object())->object().AddComponent<engine::Image>();
  auto* controller = badge->object().AddComponent<NewIndicatorAnimationController>();
  controller->first = first->HandleAs<engine::Image>();
  controller->second = second->HandleAs<engine::Image>();
  // A leftover scale, as if an earlier animation had been cut short; enabling must reset it to 1.
  second->transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, 1));
  badge->object().SetActive(true);

  auto scale = [](engine::Image* image) { return image->transform().localScale().x; };
  auto onTop = [&](engine::Image* image) {
    // Siblings are drawn in order, so the last child lies on top.
    return image->transform().GetSiblingIndex() == static_cast<int>(badge->object().children().size()) - 1;
  };
  EXPECT_FLOAT_EQ(scale(second), 1) << "the back image shows whole";
  EXPECT_FLOAT_EQ(scale(first), 0);
  EXPECT_TRUE(onTop(first));
  // Eight frames, about half of one growth. A frame of 1/64 s is exact in binary, so the summed
  // time carries no rounding error.
  Run(0.125f, 1.0f / 64);
  EXPECT_GT(scale(first), 0.1f);
  EXPECT_LT(scale(first), 0.9f);
  // Nine more frames make 17/64 s in all, one frame past a quarter second: the first image is full
  // and the second has only just begun.
  Run(0.125f + 1.0f / 64, 1.0f / 64);
  EXPECT_FLOAT_EQ(scale(first), 1);
  EXPECT_TRUE(onTop(second)) << "then the second grows over the first";
  EXPECT_LT(scale(second), 0.2f);
  Run(0.25f, 1.0f / 64);
  EXPECT_TRUE(onTop(first)) << "and the first again";

  badge->object().SetActive(false);
  // Both tweens must be gone, not merely paused, or they would go on changing the scale of a
  // disabled badge.
  EXPECT_FALSE(engine::TweenModule::IsTweening(first->object()));
  EXPECT_FALSE(engine::TweenModule::IsTweening(second->object()));
  const float frozen = scale(first);
  Run(0.5f);
  EXPECT_FLOAT_EQ(scale(first), frozen) << "nothing moves while disabled";
}

// The grid's container (its heights those of five rows), its show-more and show-less buttons and the
// club screen's scroll view.
struct ShowMoreLessScene {
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  ToggleHeight* toggle = nullptr;
  engine::RectTransform* more = nullptr;
  engine::RectTransform* less = nullptr;
  ShowMoreLessButtonView* view_ = nullptr;
};

// Builds the scene with the button holder still inactive, so a test can choose the moment the view
// is enabled.
ShowMoreLessScene CatalogueCardsTest::MakeShowMoreLess() {
  ShowMoreLessScene s;
  auto* view = Rect("Scroll", 540, 1170, 1080, 2340);
  s.scroll = view->object().AddComponent<engine::ScrollRect>();
  // The tests compare the content's position to the unit, so the scroll view must not apply limits
  // of its own.
  s.scroll->movementType = engine::MovementType::Unrestricted;
  s.content = Rect("Content", 0, 500, 1080, 4000, &view->object());
  s.scroll->content = s.content->HandleAs<engine::RectTransform>();
  auto* grid = Rect("Grid", 0, 0, 1000, 650, &s.content->object());
  s.toggle = grid->object().AddComponent<ToggleHeight>();
  s.toggle->target = grid->HandleAs<engine::RectTransform>();
  s.toggle->ContractedHeight = 650;
  s.toggle->ExpandedHeight = 1610;
  // Half scale makes the height lost on screen differ from the container's own: 1610 - 650 = 960
  // becomes 480. A follow that ignored the scale would end in the wrong place.
  grid->transform().SetLocalScale(engine::Vector3(1, 0.5f, 1));
  auto* holder = Rect("ShowMoreLess", 0, 0, 400, 100, &s.content->object());
  holder->object().SetActive(false);
  s.more = Rect("More", 0, 0, 400, 100, &holder->object());
  s.less = Rect("Less", 0, 0, 400, 100, &holder->object());
  s.view_ = holder->object().AddComponent<ShowMoreLessButtonView>();
  s.view_->rootScrollRect = s.scroll->HandleAs<engine::ScrollRect>();
  s.view_->gamesContainerToggleHeight = s.toggle->HandleAs<ToggleHeight>();
  s.view_->showMoreGroup = s.more->object().handle();
  s.view_->showLessGroup = s.less->object().handle();
  return s;
}

TEST_F(CatalogueCardsTest, OneOfShowMoreAndLessShowsAndCollapsingScrollsBackByTheLostHeight) {
  auto [scroll, content, toggle, more, less, view_] = MakeShowMoreLess();
  // Stands for a scroll view left off by a follow that was cut short.
  scroll->SetEnabled(false);
  view_->object().SetActive(true);
  EXPECT_TRUE(scroll->enabled()) << "enabling the view gives the scroll view back";
  EXPECT_TRUE(more->object().activeSelf());
  EXPECT_FALSE(less->object().activeSelf());

  // The container starts contracted, so this call expands it and the next one collapses it.
  toggle->Toggle();
  EXPECT_FALSE(more->object().activeSelf());
  EXPECT_TRUE(less->object().activeSelf());
  Run(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500) << "expanding leaves the scroll position";

  toggle->Toggle();
  EXPECT_TRUE(more->object().activeSelf());
  EXPECT_FALSE(scroll->enabled()) << "the scroll view rests while the content follows";
  view_->FollowShowMoreLessGroup();  // a second follow while one runs changes nothing
  // Partway through the follow the content must lie strictly between its start at 500 and its end
  // at 20, which shows that it glides and does not jump.
  Run(0.2f);
  const float midway = content->anchoredPosition().y;
  EXPECT_LT(midway, 500);
  EXPECT_GT(midway, 500 - 480);
  Run(0.3f);
  // 500 - 960 * 0.5 = 20.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500 - (1610 - 650) * 0.5f) << "the lost height at the grid's scale";
  EXPECT_TRUE(scroll->enabled());
}

// ---- The grid of released games ----------------------------------------------------------------

struct GridScene {
  // What a grid test needs to reach. The show-more holder is kept separately because it is not a
  // child of the grid and has to be removed on its own.
  ReleasedSubscriptionGameButtonController* controller = nullptr;
  ToggleHeight* toggle = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Object* showMoreLess = nullptr;

  // Counts cards by their own active flag, not by that of their parents, and passes over empty
  // entries.
  int ActiveCards() const {
    int active = 0;
    for (const auto& card : controller->buttonViews) active += card && card->object().activeSelf() ? 1 : 0;
    return active;
  }
  // The height that ToggleHeight animates, since this rectangle is its target.
  float Height() const { return rect->sizeDelta().y; }
};

// A grid of two columns, cells 300 high, spacing 20 and padding 10 above and below, over the
// catalogue's released games.
GridScene CatalogueCardsTest::MakeGrid() {
  GridScene s;
  s.rect = Rect("Grid", 540, 1200, 660, 100);
  // The controller builds its cards when enabled, so the object stays off until all its references
  // are set; the last step below turns it on.
  s.rect->object().SetActive(false);
  auto* layout = s.rect->object().AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  // With two columns the row count is half the number of games, rounded up: 9 games make 5 rows.
  layout->constraintCount = 2;
  layout->cellSize = engine::Vector2(300, 300);
  layout->spacing = engine::Vector2(20, 20);
  layout->padding.top = 10;
  layout->padding.bottom = 10;
  s.toggle = s.rect->object().AddComponent<ToggleHeight>();
  s.toggle->target = s.rect->HandleAs<engine::RectTransform>();
  // Placed outside the grid, so hiding the buttons leaves the cards alone. This scene gives the
  // view no scroll view and no button groups, as the grid tests look at the holder alone.
  auto* buttons = Rect("ShowMoreLess", 540, 400, 300, 80);
  s.showMoreLess = &buttons->object();
  auto* view = buttons->object().AddComponent<ShowMoreLessButtonView>();
  view->gamesContainerToggleHeight = s.toggle->HandleAs<ToggleHeight>();
  s.controller = s.rect->object().AddComponent<ReleasedSubscriptionGameButtonController>();
  s.controller->buttonTemplate = engine->resources().Load<engine::Prefab>("Catalogue/Card");
  s.controller->gridLayoutGroup = layout->HandleAs<engine::GridLayoutGroup>();
  s.controller->toggleHeight = s.toggle->HandleAs<ToggleHeight>();
  s.controller->showMoreLessButtonView = view->HandleAs<ShowMoreLessButtonView>();
  s.rect->object().SetActive(true);
  return s;
}

TEST_F(CatalogueCardsTest, TheGridShowsTwoRowsAndOpensForGoodUpToThreeRows) {
  struct Case {
    int games;
    float contracted, expanded;
    bool expandedAtStart, showMoreLess;
    int activeCards;
  };
  // The expanded heights are rows * (300 + 20) + 10, so five rows give 1610 and three give 970.
  // The contracted ones are 300 for each of at most two rows plus 50, so 650 for two and 350 for
  // one. A single row is therefore a little lower expanded (330) than contracted. The numbers
  // depend on the cell size, spacing and padding in MakeGrid.
  const Case cases[] = {
      {9, 650, 1610, false, true, 4},  // five rows
      {8, 650, 1290, false, true, 4},  // four rows
      {6, 650, 970, true, false, 6},   // three rows: open for good
      {4, 650, 650, true, false, 4},   // two rows
      {1, 350, 330, true, false, 1},   // one row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.games) + " games");
    // Upcoming games are left out of the grid.
    std::vector<Entry> games = Games(c.games);
    // Put at index 1, between released games, so a controller that took entries by position would
    // show it. The second card must hold games[2], the entry after it.
    games.insert(games.begin() + 1, Game("soon", true));
    Manager::Data = games;
    GridScene grid = MakeGrid();
    ASSERT_EQ(grid.controller->buttonViews.size(), static_cast<std::size_t>(c.games));
    if (c.games > 1) {
      EXPECT_EQ(grid.controller->buttonViews[1]->Data(), games[2]) << "cards in catalogue order";
    }
    EXPECT_EQ(grid.controller->buttonViews[0]->object().parent(), &grid.rect->object());
    EXPECT_FLOAT_EQ(grid.toggle->ContractedHeight, c.contracted);
    EXPECT_FLOAT_EQ(grid.toggle->ExpandedHeight, c.expanded);
    EXPECT_EQ(grid.toggle->Expanded(), c.expandedAtStart);
    // A grid that opens for good takes its expanded height at once, without an animation; no frame
    // has run yet.
    EXPECT_FLOAT_EQ(grid.Height(), c.expandedAtStart ? c.expanded : c.contracted);
    EXPECT_EQ(grid.showMoreLess->activeSelf(), c.showMoreLess);
    EXPECT_EQ(grid.ActiveCards(), c.activeCards);
    // Both objects go at once, so the next case does not find the grid or buttons of this one.
    engine::RemoveImmediate(&grid.rect->object());
    engine::RemoveImmediate(grid.showMoreLess);
  }
}

TEST_F(CatalogueCardsTest, ExpandingSwitchesEveryCardOnFirstAndCollapsingSwitchesThemOffLast) {
  Manager::Data = Games(9);
  GridScene grid = MakeGrid();
  ASSERT_EQ(grid.ActiveCards(), 4);
  // The cards are switched on within this call, while the height is still 650; otherwise the
  // growing container would uncover empty cells.
  grid.toggle->Toggle();
  EXPECT_EQ(grid.ActiveCards(), 9) << "before the container grows";
  EXPECT_FLOAT_EQ(grid.Height(), 650);
  Run(0.5f);
  EXPECT_FLOAT_EQ(grid.Height(), 1610);

  grid.toggle->Toggle();
  // Still within the shrinking, where cards switched off early would vanish in plain sight.
  Run(0.2f);
  EXPECT_EQ(grid.ActiveCards(), 9) << "while the container shrinks";
  Run(0.3f);
  EXPECT_FLOAT_EQ(grid.Height(), 650);
  EXPECT_EQ(grid.ActiveCards(), 4);
  // Two rows of two columns are cards 0 to 3, so 3 is the last one kept and 4 the first one
  // switched off.
  EXPECT_TRUE(grid.controller->buttonViews[3]->object().activeSelf());
  EXPECT_FALSE(grid.controller->buttonViews[4]->object().activeSelf());
}

// ---- A card ------------------------------------------------------------------------------------

TEST_F(CatalogueCardsTest, ACardShowsItsGameAndItsPictureOnceLoadedAndDropsItWhenRemoved) {
  const Entry fresh = Game("fresh", false, "", "", "https://store.kestrova.example/app", true);
  const Entry old = Game("old");
  Manager::Data = {fresh, old};
  // No frame runs before the checks that follow, so texts and colours come straight from the
  // setup, while the picture is still missing.
  GridScene grid = MakeGrid();
  SubscriptionGameButtonView* card = grid.controller->buttonViews[0].get();
  EXPECT_EQ(card->labelText->text, "fresh card");
  EXPECT_EQ(card->descriptionText->text, "fresh card subtitle");
  EXPECT_EQ(card->labelText->color, fresh->DarkCardColor());
  EXPECT_EQ(card->descriptionText->color, fresh->DarkCardColor());
  EXPECT_EQ(card->buttonImage->color, fresh->DarkCardColor());
  EXPECT_TRUE(card->buttonImage->object().activeSelf());
  EXPECT_EQ(card->backgroundImage->color, fresh->LightCardColor());
  EXPECT_TRUE(card->newGameIndicator->activeSelf());
  EXPECT_FALSE(grid.controller->buttonViews[1]->newGameIndicator->activeSelf());
  EXPECT_EQ(card->heroImage->texture, nullptr);

  ASSERT_TRUE(Until([&] { return card->heroImage->texture != nullptr; })) << "the card picture from the server";
  // The card shows the very texture the entry holds, so the two pointers must be equal.
  EXPECT_EQ(card->heroImage->texture, fresh->CardIcon());
  // A white tint leaves the picture's own colours unchanged.
  EXPECT_EQ(card->heroImage->color, engine::Color::White());
  EXPECT_EQ(fresh->OnCardIconImageLoaded.size(), 0u) << "the card stops listening once it has its picture";

  // A second card on an entry whose picture is in memory shows it at once.
  SubscriptionGameButtonView* again = engine::Instantiate(*grid.controller->buttonTemplate, &canvas->object())
                                          ->GetComponent<SubscriptionGameButtonView>();
  again->Setup(fresh);
  // Checked without running a frame: the entry already holds its picture, so there is no load to
  // wait for.
  EXPECT_EQ(again->heroImage->texture, fresh->CardIcon());

  engine::RemoveImmediate(&grid.rect->object());
  EXPECT_EQ(fresh->CardIcon(), nullptr) << "a removed card drops its picture";
}

TEST_F(CatalogueCardsTest, TappingACardStartsTheDetailPicturesAndOpensTheDetailScreenOnItsGame) {
  const Entry plain = Game("plain");
  const Entry special = Game("special", false, "*");
  Manager::Data = {plain, special};
  GridScene grid = MakeGrid();
  // Calls the click handler directly; pointer input plays no part here.
  grid.controller->buttonViews[1]->OnButtonClick();
  // The choice is recorded at once, before the detail screen has loaded, so the screen can read it
  // when it opens.
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), special);
  ASSERT_TRUE(Until([&] { return Loaded("Subscription_Games_Screen_Portrait"); }));
  // Waits for both pictures, so that a request for the video still would have had its chance
  // before the hits are counted.
  ASSERT_TRUE(Until([&] { return special->MainImage() && special->SpecialImage(); }));
  EXPECT_EQ(Hits("special_thumb.png"), 0) << "a game with special content shows no video still";

  // A card tapped while the screen is open changes nothing.
  grid.controller->buttonViews[0]->OnButtonClick();
  // Had the second tap counted, the open screen would stand on one game and the recorded choice on
  // another.
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), special);
}

// ---- The carousel of upcoming games ------------------------------------------------------------

struct CarouselScene {
  // The carousel moves by shifting the holder under a fixed viewport: view i is in place when
  // HolderX equals minus ViewX(i).
  UpcomingSubscriptionGameController* controller = nullptr;
  engine::RectTransform* holder = nullptr;
  engine::RectTransform* points = nullptr;
  SwipeDetector* swipes = nullptr;

  float HolderX() const { return holder->anchoredPosition().x; }
  float ViewX(int i) const {
    return controller->gameViews[static_cast<std::size_t>(i)]->RectTransform()->anchoredPosition().x;
  }
  // One entry per dot, in the order of the games; the end copies have no dots.
  std::vector<bool> Dots() const {
    std::vector<bool> on;
    for (const auto& dot : controller->onOffPointViews) on.push_back(dot->IsOn());
    return on;
  }
};

// Views 400 wide with the default spacing of 150, over the catalogue's upcoming games.
CarouselScene CatalogueCardsTest::MakeCarousel() {
  CarouselScene s;
  auto* root = Rect("Carousel", 540, 1000, 1000, 400);
  // Off until the references are set, like the grid, since the views are built when the controller
  // is enabled.
  root->object().SetActive(false);
  s.holder = Rect("Views", 0, 0, 0, 200, &root->object());
  s.points = Rect("Dots", 0, -150, 400, 40, &root->object());
  s.swipes = Rect("Viewport", 500, 200, 1000, 400, &root->object())->object().AddComponent<SwipeDetector>();
  s.controller = root->object().AddComponent<UpcomingSubscriptionGameController>();
  s.controller->gameViewHolder = s.holder->HandleAs<engine::RectTransform>();
  s.controller->pointHolder = s.points->HandleAs<engine::RectTransform>();
  s.controller->viewTemplate = engine->resources().Load<engine::Prefab>("Catalogue/View");
  s.controller->pointTemplate = engine->resources().Load<engine::Prefab>("Catalogue/Dot");
  s.controller->viewportSwipeDetector = s.swipes->HandleAs<SwipeDetector>();
  root->object().SetActive(true);
  // Lets the first frame pass, so the tests start from the settled layout with the first game in
  // place.
  engine->Step(1.0f / 64);
  return s;
}

TEST_F(CatalogueCardsTest, NoUpcomingGameHidesTheCarouselAndOneGameStandsStill) {
  // The catalogue is not empty, but it holds released games only, so the carousel has nothing to
  // show.
  Manager::Data = Games(2);
  CarouselScene none = MakeCarousel();
  EXPECT_FALSE(none.controller->object().activeSelf());
  EXPECT_TRUE(none.controller->gameViews.empty());

  Manager::Data = {Game("game"), Game("soon", true)};
  CarouselScene one = MakeCarousel();
  ASSERT_EQ(one.controller->gameViews.size(), 1u) << "no end copies";
  EXPECT_TRUE(one.controller->onOffPointViews.empty());
  EXPECT_FALSE(one.points->object().activeSelf()) << "no dots for one game";
  EXPECT_FLOAT_EQ(one.HolderX(), 0);
  // With several games this would start a move; a single game has no neighbour to move to.
  one.swipes->OnSwipeDetected.Invoke(SubscriptionSwipeDirection::Right);
  // Well past the four seconds after which a longer carousel moves by itself.
  Run(10, 1.0f / 64);
  EXPECT_FLOAT_EQ(one.HolderX(), 0) << "neither swipes nor time move one game";
  EXPECT_EQ(one.controller->currentViewIndex, 0);
  ASSERT_TRUE(Until([&] { return one.controller->gameViews[0]->mainImage->texture != nullptr; }));
  EXPECT_EQ(one.controller->gameViews[0]->mainImage->texture, Manager::Data[1]->PromoImage());
}

TEST_F(CatalogueCardsTest, TwoGamesMakeSixViewsAndMovingRightWrapsWithoutAJump) {
  const std::vector<Entry> soon = Games(2, true);
  Manager::Data = soon;
  CarouselScene c = MakeCarousel();
  // Two copies stand at each end, so n games make n + 4 views and game i has its real view at
  // index i + 2. Here the real ones are 2 and 3, and 0, 1, 4 and 5 are copies.
  ASSERT_EQ(c.controller->gameViews.size(), 6u);
  const Entry order[] = {soon[0], soon[1], soon[0], soon[1], soon[0], soon[1]};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.controller->gameViews[static_cast<std::size_t>(i)]->GameData(), order[i]);
    // Each view is 400 wide and followed by a gap of 150, which makes a step of 550.
    EXPECT_FLOAT_EQ(c.ViewX(i), 550.0f * static_cast<float>(i));
  }
  EXPECT_EQ(c.controller->currentViewIndex, 2);
  // View 2 lies at 2 * 550 = 1100, so the holder stands at -1100.
  EXPECT_FLOAT_EQ(c.HolderX(), -1100) << "the first real game in place";
  EXPECT_EQ(c.Dots(), (std::vector<bool>{true, false}));

  c.controller->SwitchRight(false);
  EXPECT_EQ(c.controller->currentViewIndex, 3);
  Run(1.1f, 1.0f / 64);
  EXPECT_FLOAT_EQ(c.HolderX(), -1650) << "the second game";

  // The move heads for view 4, a copy of the first game at 2200. The index is set to the real view
  // 2 straight away, while the holder still travels on.
  c.controller->SwitchRight(false);
  EXPECT_EQ(c.controller->currentViewIndex, 2) << "the end copy of the first game stands for the real one";
  Run(0.5f, 1.0f / 64);
  EXPECT_LT(c.HolderX(), -1650) << "the move runs on towards the copy";
  Run(0.6f, 1.0f / 64);
  // From -2200 the holder is put back to -1100. Both places show the same game with the same
  // neighbour, so the change is not visible.
  EXPECT_FLOAT_EQ(c.HolderX(), -1100) << "and ends on the real first game, the same picture";

  c.controller->SwitchLeft(false);
  // View 1 to the left is a copy of the second game, whose real view is 3.
  EXPECT_EQ(c.controller->currentViewIndex, 3) << "left of the first real game is the real last one";
  Run(1.1f, 1.0f / 64);
  EXPECT_FLOAT_EQ(c.HolderX(), -1650);
}

TEST_F(CatalogueCardsTest, TheCarouselMovesEveryFourSecondsAndASwipePausesItFifteen) {
  Manager::Data = Games(3, true);
  CarouselScene c = MakeCarousel();
  const float dt = 1.0f / 64;
  auto index = [&] { return c.controller->currentViewIndex; };
  // The times below add up from the start of the carousel: this stops just short of the first move
  // at 4 s.
  Run(3.9f, dt);
  EXPECT_EQ(index(), 2);
  Run(0.2f, dt);
  EXPECT_EQ(index(), 3) << "an automatic move at 4 s";
  // Lets the move finish before the dots are read, at about 5.2 s.
  Run(1.1f, dt);
  EXPECT_EQ(c.Dots(), (std::vector<bool>{false, true, false})) << "dot i is on at index i + 2";
  // Passes 8 s, so the second move has begun. The interval counts from the start of one move to
  // the start of the next and not from its end.
  Run(3.0f, dt);
  EXPECT_EQ(index(), 4);
  Run(1.1f, dt);
  EXPECT_EQ(c.Dots(), (std::vector<bool>{false, false, true}));

  // A swipe during a move is ignored entirely.
  Run(2.95f, dt);
  ASSERT_TRUE(engine::TweenModule::IsTweening(c.controller->switchAnimationID));
  ASSERT_EQ(index(), 2) << "the third move wraps";
  c.swipes->OnSwipeDetected.Invoke(SubscriptionSwipeDirection::Right);
  EXPECT_EQ(index(), 2);
  // An ignored swipe must not pause the automatic moves either.
  EXPECT_TRUE(c.controller->autoScrollActive);
  // Ends the running move, so the next swipes are no longer ignored for that reason.
  Run(1.1f, dt);

  c.swipes->OnSwipeDetected.Invoke(SubscriptionSwipeDirection::Up);
  EXPECT_EQ(index(), 2) << "only sideways swipes move";
  c.swipes->OnSwipeDetected.Invoke(SubscriptionSwipeDirection::Left);
  // Left of view 2 is the copy of the last of three games, whose real view is 4.
  EXPECT_EQ(index(), 4);
  EXPECT_FALSE(c.controller->autoScrollActive);
  Run(0.6f, dt);
  EXPECT_FLOAT_EQ(c.HolderX(), -c.ViewX(4)) << "a swiped move takes 0.5 s";
  // 14.6 s after the swipe, just under the pause of 15 s.
  Run(14.0f, dt);
  EXPECT_EQ(index(), 4) << "no automatic move for 15 s after a swipe";
  // 15.1 s after the swipe. A move now shows that the end of the pause does not begin another wait
  // of four seconds.
  Run(0.5f, dt);
  EXPECT_EQ(index(), 2) << "then one at once";
  EXPECT_TRUE(c.controller->autoScrollActive);
}

TEST_F(CatalogueCardsTest, AFingerSwipingLeftOverTheCarouselShowsTheNextGame) {
  Manager::Data = Games(3, true);
  CarouselScene c = MakeCarousel();
  // The other tests raise the swipe event themselves. Here real pointer input has to reach the
  // detector, so its object gets an image to be hit, with alpha 0.
  c.swipes->object().AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
  // One pointer position per frame, so the detector sees a moving finger and not a single jump.
  auto finger = [&](float x, bool down) {
    engine->input().SetPointer(0, x, 1000, down);
    engine->Step(1.0f / 64);
  };
  finger(700, true);
  // Eight steps of 50 from 650 to 300 make a drag of 400 in all, counted from the press at 700.
  for (float x = 650; x >= 300; x -= 50) finger(x, true);
  // Lifts the finger where it last was, so the release adds no movement.
  finger(300, false);
  // A finger moving left acts as the direction Right: the index goes from 2 to 3, whereas a Left
  // event would have wrapped to 4.
  EXPECT_EQ(c.controller->currentViewIndex, 3) << "the content follows the finger to the right";
  EXPECT_FALSE(c.controller->autoScrollActive);
}
