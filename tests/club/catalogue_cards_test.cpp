#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "club/catalogue/new_indicator_animation_controller.h"
#include "club/catalogue/show_more_less_button_view.h"
#include "club/catalogue/time_formatter.h"
#include "club/ui/toggle_height.h"
#include "club_ui_fixture.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

using namespace Kestrova::Subscription::Catalogue;
using Kestrova::Subscription::UI::ToggleHeight;

struct ShowMoreLessScene;

class CatalogueCardsTest : public ClubUiTest {
 protected:
  ShowMoreLessScene MakeShowMoreLess();
};

TEST_F(CatalogueCardsTest, FormatsTheTwoLargestComponentsAndComparesMinutesAndSeconds) {
  using namespace std::chrono;
  struct Case {
    milliseconds span;
    const char* text;
  };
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
  EXPECT_FALSE(TimeFormatter::ShouldUpdateTimeString(seconds(5), seconds(5) + milliseconds(900)));
  EXPECT_TRUE(TimeFormatter::ShouldUpdateTimeString(seconds(5), seconds(6)));
  EXPECT_TRUE(TimeFormatter::ShouldUpdateTimeString(minutes(1), minutes(2)));
}

TEST_F(CatalogueCardsTest, TheNewBadgeGrowsEachImageOverTheOtherInTurnWhileEnabled) {
  auto* badge = Rect("Badge", 100, 100, 40, 40);
  badge->object().SetActive(false);
  auto* first = Rect("First", 0, 0, 40, 40, &badge->object())->object().AddComponent<engine::Image>();
  auto* second = Rect("Second", 0, 0, 40, 40, &badge->object())->object().AddComponent<engine::Image>();
  auto* controller = badge->object().AddComponent<NewIndicatorAnimationController>();
  controller->first = first->HandleAs<engine::Image>();
  controller->second = second->HandleAs<engine::Image>();
  second->transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, 1));
  badge->object().SetActive(true);

  auto scale = [](engine::Image* image) { return image->transform().localScale().x; };
  auto onTop = [&](engine::Image* image) {
    return image->transform().GetSiblingIndex() == static_cast<int>(badge->object().children().size()) - 1;
  };
  EXPECT_FLOAT_EQ(scale(second), 1) << "the back image shows whole";
  EXPECT_FLOAT_EQ(scale(first), 0);
  EXPECT_TRUE(onTop(first));
  Run(0.125f, 1.0f / 64);
  EXPECT_GT(scale(first), 0.1f);
  EXPECT_LT(scale(first), 0.9f);
  Run(0.125f + 1.0f / 64, 1.0f / 64);
  EXPECT_FLOAT_EQ(scale(first), 1);
  EXPECT_TRUE(onTop(second)) << "then the second grows over the first";
  EXPECT_LT(scale(second), 0.2f);
  Run(0.25f, 1.0f / 64);
  EXPECT_TRUE(onTop(first)) << "and the first again";

  badge->object().SetActive(false);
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

ShowMoreLessScene CatalogueCardsTest::MakeShowMoreLess() {
  ShowMoreLessScene s;
  auto* view = Rect("Scroll", 540, 1170, 1080, 2340);
  s.scroll = view->object().AddComponent<engine::ScrollRect>();
  s.scroll->movementType = engine::MovementType::Unrestricted;
  s.content = Rect("Content", 0, 500, 1080, 4000, &view->object());
  s.scroll->content = s.content->HandleAs<engine::RectTransform>();
  auto* grid = Rect("Grid", 0, 0, 1000, 650, &s.content->object());
  s.toggle = grid->object().AddComponent<ToggleHeight>();
  s.toggle->target = grid->HandleAs<engine::RectTransform>();
  s.toggle->ContractedHeight = 650;
  s.toggle->ExpandedHeight = 1610;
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
  scroll->SetEnabled(false);
  view_->object().SetActive(true);
  EXPECT_TRUE(scroll->enabled()) << "enabling the view gives the scroll view back";
  EXPECT_TRUE(more->object().activeSelf());
  EXPECT_FALSE(less->object().activeSelf());

  toggle->Toggle();
  EXPECT_FALSE(more->object().activeSelf());
  EXPECT_TRUE(less->object().activeSelf());
  Run(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500) << "expanding leaves the scroll position";

  toggle->Toggle();
  EXPECT_TRUE(more->object().activeSelf());
  EXPECT_FALSE(scroll->enabled()) << "the scroll view rests while the content follows";
  view_->FollowShowMoreLessGroup();  // a second follow while one runs changes nothing
  Run(0.2f);
  const float midway = content->anchoredPosition().y;
  EXPECT_LT(midway, 500);
  EXPECT_GT(midway, 500 - 480);
  Run(0.3f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500 - (1610 - 650) * 0.5f) << "the lost height at the grid's scale";
  EXPECT_TRUE(scroll->enabled());
}
