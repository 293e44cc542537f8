/*
 * Runs the earnings screen frame by frame through opening, counting, waiting for input, doubling
 * and end animation, and checks the amount text, the buttons, the coins paid and the scene that
 * follows. SetUp builds the objects the screen works with, then Screen stores the earned total,
 * adds the template and runs its first frame. Ads have to be on before Screen is called, because
 * with ads disabled the screen goes straight to the next scene. The tests then move time on with
 * Step, StepUntil and Tap, so their frame counts depend on the fixture's 1/60 s frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/ad_services.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/animation/skeleton_data.h"
#include "engine/text/text_mesh.h"
#include "template_fixture.h"
#include "templates/play/template54.h"

using engine::Vector3;
using Kestrova::Ads::AdServices;
using Vantor::CoinSystem;
using Vantor::Template;
using Vantor::Template54;

namespace {

// The start state is the default, so finding the end state current later proves that the screen
// switched it.
constexpr const char* kBackground = R"({"defaultState": "earnings_bg_start", "states": [
    {"name": "earnings_bg_start", "length": 0.25},
    {"name": "earnings_bg_end", "length": 0.25}]})";

// At 1/60 s a frame, "start" lasts 30 frames and "idle" 60; the queue test relies on these
// lengths.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 10, "height": 10}}}}],
  "animations": [{"name": "start", "duration": 0.5}, {"name": "idle", "duration": 1},
                 {"name": "end", "duration": 0.5}]})";

// The earnings screen: the background's animator, the amount text, the three skeletons (the picture,
// the star, the double-coins button's own), the next and double-coins buttons, a game manager, and the
// scene the next-scene load goes to.
class Template54Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    // The file has to exist before the Load below, which asks for it by the bare name "earnings".
    game.Write("game/resources/earnings.controller.json", kBackground);
    WriteScene("After", R"([{"name": "after"}])");
    auto bg = engine::Object::Create("earnings_bg");
    background = bg->AddComponent<engine::Animator>();
    background->controller = engine->resources().Load<engine::AnimatorController>("earnings");
    auto text = engine::Object::Create("earned_coins_amount");
    amount = text->AddComponent<engine::TextMesh>();
    picture = Skeleton(*engine::Object::Create("collectCoinsPicture"));
    star = Skeleton(*engine::Object::Create("starAward"));
    next = &Obj("btn_next", Vector3(2, -2, 0));
    home = &Obj("btn_home", Vector3(-4, 3, 0));
    doubler = &Obj("btn_double_coins", Vector3(-2, -2, 0));
    doublerSpine = Skeleton(doubler->object());
    Manager();
  }
  void TearDown() override {
    // The total is static and outlives the fixture, so without this reset it would carry over into
    // the next test.
    CoinSystem::totalEarnedCoinsInBranch = 0;
    TemplateTest::TearDown();
  }

  engine::SkeletonAnimation* Skeleton(engine::Object& o) {
    auto* s = o.AddComponent<engine::SkeletonAnimation>();
    s->skeletonDataAsset = engine::SkeletonData::FromJson(o.name(), nlohmann::json::parse(kSkeleton));
    s->Initialize();
    return s;
  }

  // The screen for coins earned in the branch, through its first frame.
  engine::Handle<Template54> Screen(float earned) {
    // The total and nextScene are both in place before Step, so the template's first frame already
    // sees them.
    CoinSystem::totalEarnedCoinsInBranch = earned;
    Template54& t = MakeTemplate<Template54>();
    t.nextScene = "After";
    Step();
    return t.HandleAs<Template54>();
  }
  // Frames until the opening animation has ended and counting begins.
  void ToCounting(const engine::Handle<Template54>& t) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_COUNTING_COINS; }));
  }
  bool LoadedNext() {
    return StepUntil([&] { return engine->scenes().activeScene().name() == "After"; }, 120);
  }
  // Entries on the track: the current one and those queued after it.
  static int Entries(engine::SkeletonAnimation* s) {
    // An empty track gives 0, as the walk starts at the current entry and stops at null.
    int n = 0;
    for (auto e = s->state()->GetCurrent(0); e; e = e->next) ++n;
    return n;
  }

  engine::Animator* background = nullptr;
  engine::TextMesh* amount = nullptr;
  engine::SkeletonAnimation* picture = nullptr;
  engine::SkeletonAnimation* star = nullptr;
  engine::SkeletonAnimation* doublerSpine = nullptr;
  Vantor::PlayObj* next = nullptr;
  Vantor::PlayObj* home = nullptr;
  Vantor::PlayObj* doubler = nullptr;
};

TEST_F(Template54Test, WithTheAdsDisabledTheScreenIsSkippedToTheNextScene) {
  // AdsOn is not called here, and this checks that no earlier test left ads running.
  ASSERT_EQ(AdServices::state(), AdServices::STATE_DISABLED);
  auto t = Screen(100);
  EXPECT_FALSE(engine::Object::Find("earnings_bg")) << "the scene's objects are switched off";
  EXPECT_TRUE(LoadedNext());
}

TEST_F(Template54Test, CountingReachesTheExactTotal) {
  struct Case {
    float earned;
    int framesToTotal;  // counting frames until the total shows; 0: it never does
    const char* halfway;
  };
  // Both nonzero totals are at half after 60 frames, 50 of 100 and 120 of 240, so the step grows
  // with the total and counting takes about two seconds whatever the sum.
  const Case cases[] = {{100, 119, "50"}, {240, 120, "120"}, {0, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earned);
    // Called by hand, with TearDown at the end of the loop, so that each case gets new objects and
    // a new screen.
    SetUp();
    AdsOn();
    auto t = Screen(c.earned);
    ToCounting(t);
    EXPECT_EQ(amount->text, "0");
    Step(60);
    EXPECT_EQ(amount->text, c.halfway);
    if (c.framesToTotal == 0) {
      Step(300);
      EXPECT_EQ(t->state, Template54::STAT_COUNTING_COINS) << "nothing to count never ends counting";
      EXPECT_EQ(amount->text, "0");
      EXPECT_FALSE(doubler->object().activeSelf());
    } else {
      // 60 frames have already run, so this stops one short of the total: for 100, 119 - 61 = 58
      // more makes 118, and the single Step below is the 119th.
      Step(c.framesToTotal - 61);
      EXPECT_EQ(t->state, Template54::STAT_COUNTING_COINS) << "still counting one frame before";
      Step();
      EXPECT_EQ(t->state, Template54::STAT_WAITING_INPUT);
      EXPECT_EQ(amount->text, std::to_string(static_cast<int>(c.earned)));
      EXPECT_TRUE(doubler->object().activeSelf());
    }
    TearDown();
  }
}

TEST_F(Template54Test, TheDoubleButtonShowsOnlyWhileAdsRun) {
  AdsOn();
  auto t = Screen(60);
  EXPECT_FALSE(doubler->object().activeSelf()) << "hidden at the first frame";
  ToCounting(t);
  // Ads go off after the first frame, too late to skip the screen, which shows that the button is
  // decided when counting ends.
  AdServices::SetState(AdServices::STATE_DISABLED);
  ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_WAITING_INPUT; }));
  EXPECT_FALSE(doubler->object().activeSelf());
  EXPECT_EQ(amount->text, "60");
}

TEST_F(Template54Test, NextAndHomeBothLoadTheNextScene) {
  for (const bool byHome : {false, true}) {
    SCOPED_TRACE(byHome ? "home" : "next");
    SetUp();
    AdsOn();
    // A total of 0 never finishes counting, so the tap lands while the screen is still counting
    // and has to work there too.
    auto t = Screen(0);
    ToCounting(t);
    Tap(byHome ? *home : *next);
    EXPECT_TRUE(LoadedNext());
    TearDown();
  }
}

// The template's own ad call asks for the reward-coins video; the double-coins button asks for its own.
TEST_F(Template54Test, ShowAdAsksForTheRewardCoinsVideo) {
  auto hook = AdsOn(3);
  auto t = Screen(240);
  t->ShowAd();
  EXPECT_EQ(hook->ShowRequests(), std::vector<std::string>{"ShowAd(reward_coins)"});
}

TEST_F(Template54Test, ACompletedVideoDoublesAndPaysTheSecondHalfOnce) {
  auto hook = AdsOn(3);
  auto t = Screen(240);
  ToCounting(t);
  ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_WAITING_INPUT; }));
  Tap(*doubler);
  EXPECT_EQ(hook->ShowRequests(), std::vector<std::string>{"ShowAd(double_coins)"});
  ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_DOUBLING_COINS; }));
  // The flag is static; were it left set, a later check could take the same video as completed
  // again.
  EXPECT_FALSE(AdServices::ad_completed) << "the completion is taken";
  EXPECT_FALSE(doubler->object().activeSelf());
  // The second 240 is spread over 119 steps, about 2.017 coins a frame.
  EXPECT_FLOAT_EQ(t->doubledCoinsIncrement, 240.0f / 119);
  const float before = t->currentCoinAmount;
  Step();
  EXPECT_NEAR(t->currentCoinAmount - before, 240.0f / 119, 1e-4);
  // Nothing is paid while the number is still running up.
  EXPECT_EQ(coins->Coins(), 0);
  ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_END_ANIMATION; }));
  EXPECT_EQ(amount->text, "480");
  EXPECT_EQ(background->currentStateName(), "earnings_bg_end");
  // The text shows 480, but only the added 240 is paid here.
  EXPECT_EQ(coins->Coins(), 240);
  EXPECT_EQ(CoinStarts().size(), 1u);
  EXPECT_TRUE(LoadedNext()) << "the end animation over, the next scene by itself";
  EXPECT_EQ(coins->Coins(), 240) << "paid once";
}

TEST_F(Template54Test, AVideoThatDoesNotCompleteOrStartLeavesTheCoinsAlone) {
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "closed early" : "not started");
    SetUp();
    auto hook = AdsOn(3);
    // Set in both runs; only whether the ad opens at all differs between them.
    hook->completed = false;
    hook->shows = starts;
    auto t = Screen(30);
    ToCounting(t);
    ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_WAITING_INPUT; }));
    Tap(*doubler);
    // StepUntil tests before it steps, so this also passes at once if the screen never left the
    // waiting state.
    ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_WAITING_INPUT; }));
    EXPECT_EQ(hook->ShowRequests().size(), 1u);
    EXPECT_EQ(amount->text, "30");
    EXPECT_EQ(coins->Coins(), 0);
    TearDown();
  }
}

TEST_F(Template54Test, EachStateQueuesItsIdleOnce) {
  AdsOn();
  auto t = Screen(20);
  // Five frames are well inside the 30 of "start", and a screen that queued an idle every frame
  // would already show more than two entries.
  Step(5);
  EXPECT_EQ(picture->state()->GetCurrent(0)->animation->name, "start");
  EXPECT_EQ(Entries(picture), 2) << "start, then one idle";
  ToCounting(t);
  ASSERT_TRUE(StepUntil([&] { return t->state == Template54::STAT_WAITING_INPUT; }));
  Step(10);
  EXPECT_EQ(Entries(doublerSpine), 2) << "start, then one idle";
  // With the 10 frames above this makes 70, past the end of "start", so idle is current with
  // nothing queued behind it.
  Step(60);
  EXPECT_EQ(doublerSpine->state()->GetCurrent(0)->animation->name, "idle");
  EXPECT_EQ(Entries(doublerSpine), 1);
}

}  // namespace
