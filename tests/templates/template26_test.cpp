/*
 * Checks how a runner spawns, moves and clears its road objects and when play ends. Data objects
 * hide in the first frame and serve as patterns; their copies go into roadObjects, enter beyond
 * one edge, cross the view, are marked collected and disappear, and are then deleted and taken off
 * the list. Play ends once the time is up and that list is empty, which also finishes the player.
 * Pausing switches off what moves or takes taps, except the continue button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/physics/polygon_collider_2d.h"
#include "framework/moving_image.h"
#include "side_fixture.h"

using engine::Vector3;
using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::Template;

namespace {

class Template26Test : public SideTest {};

TEST_F(Template26Test, SpawnsKeepTheRunsOfEachKindWithinTheirLimits) {
  // The longest run must equal the limit, not just stay under it, so 200 spawns have to reach it
  // at least once. With both limits 0 correct objects come throughout; where one kind has no data,
  // the other spawns without regard to its limit.
  struct Case {
    const char* name;
    int correctData, wrongData, maxCorrect, maxWrong;
    int longestCorrect, longestWrong;  // the longest runs 200 spawns may show
    bool bothKinds;
  };
  for (const Case& c :
       {Case{"limits 2 and 1", 2, 2, 2, 1, 2, 1, true}, Case{"both 0", 1, 1, 0, 0, 200, 0, false},
        Case{"only wrong", 0, 2, 2, 1, 0, 200, false}, Case{"only correct", 2, 0, 2, 1, 200, 0, false}}) {
    SCOPED_TRACE(c.name);
    Runner& t = MakeRunner();
    t.maxCorrectObjects = c.maxCorrect;
    t.maxWrongObjects = c.maxWrong;
    for (int i = 0; i < c.correctData; ++i) Data(t, "c" + std::to_string(i), true);
    for (int i = 0; i < c.wrongData; ++i) Data(t, "w" + std::to_string(i), false);
    Step();
    int correctRun = 0, wrongRun = 0, longestCorrect = 0, longestWrong = 0;
    for (int i = 0; i < 200; ++i) {
      // Spawned by direct calls with no frame between them, so nothing moves off or is removed and
      // the list grows by exactly one each time.
      t.InitRoadObject();
      ASSERT_EQ(t.roadObjects.size(), static_cast<std::size_t>(i + 1));
      const bool correct = t.roadObjects.back()->correctObject;
      correctRun = correct ? correctRun + 1 : 0;
      wrongRun = correct ? 0 : wrongRun + 1;
      longestCorrect = std::max(longestCorrect, correctRun);
      longestWrong = std::max(longestWrong, wrongRun);
    }
    EXPECT_EQ(longestCorrect, c.longestCorrect);
    EXPECT_EQ(longestWrong, c.longestWrong);
    if (!c.bothKinds) {
      // With both limits 0 both kinds still have data, so the counts run on to 200; in the
      // one-kind rows they stay at 0.
      EXPECT_EQ(t.correctObjInRow + t.wrongObjInRow, c.maxCorrect == 0 ? 200 : 0)
          << "one kind only leaves the run counts as they are";
    }
    engine::RemoveImmediate(&t);
    // The data objects are hidden by now, so inactive ones have to be searched too; one left over
    // could be spawned in the next row.
    for (auto* road : engine->FindComponentsOfType<Road>(true)) engine::RemoveImmediate(&road->object());
  }
}

TEST_F(Template26Test, NoDataSpawnsNothingAndPlayEndsWhenTheTimeIsUp) {
  Runner& t = MakeRunner(0.5f, 0.1f, 0);
  Player& p = MakePlayer();
  Step(40);
  EXPECT_TRUE(t.roadObjects.empty());
  EXPECT_NE(t.state, Template::STAT_ENABLED) << "the base's end of play";
  EXPECT_EQ(p.state, Player::STAT_FINISHED);
}

TEST_F(Template26Test, PlayEndsOnlyAfterTheLastCopyHasGone) {
  Runner& t = MakeRunner(0.5f, 10, 0);
  // Speed 10 is one unit a second, so after the 62 frames below the copy has gone about one unit
  // and is still crossing when the 0.5 seconds are over.
  Data(t, "slow", true, 1, 180, 10);
  Player& p = MakePlayer();
  Step(2);
  ASSERT_EQ(t.roadObjects.size(), 1u);
  Road& copy = *t.roadObjects.front();
  Step(60);
  EXPECT_LT(t.gameTime, 0);
  EXPECT_EQ(t.state, Template::STAT_ENABLED) << "a copy is still on its way";
  EXPECT_EQ(t.roadObjects.size(), 1u) << "and nothing more spawns";
  // Called by hand in place of the long way to the far edge; the copy then leaves the list within
  // five frames and lets play end.
  copy.Disappear();
  ASSERT_TRUE(StepUntil([&] { return t.state != Template::STAT_ENABLED; }, 5));
  EXPECT_TRUE(t.roadObjects.empty());
  EXPECT_EQ(p.state, Player::STAT_FINISHED);
  EXPECT_EQ(engine::Object::Find("slow(Copy)"), nullptr) << "the deleted copy is removed";
}

TEST_F(Template26Test, CopiesEnterBeyondTheEdgeTheirDirectionNamesAndLeaveByTheOther) {
  // The data's speed is divided by 10 in whole numbers, so 25 gives 2 and 39 gives 3 units a
  // second. Angles 180 and 270 travel toward smaller x and y, hence the minus.
  struct Case {
    int angle, speed;
    bool horizontal;
    Vector3 entry;    // screen point of the entry (x or y across; the data's other coordinate)
    float perSecond;  // signed world units along the travel
  };
  // Sprites are 50 px: sideways entry W + 50 + 10 beyond the edge; up and down 1.2 × 50 beyond it.
  for (const Case& c :
       {Case{180, 25, true, Vector3(1024 + 60, 0, 0), -2}, Case{0, 39, true, Vector3(-1024 - 60, 0, 0), 3},
        Case{90, 30, false, Vector3(0, -60, 0), 3}, Case{270, 20, false, Vector3(0, 768 + 60, 0), -2}}) {
    SCOPED_TRACE(c.angle);
    Runner& t = MakeRunner();
    Road& data = Data(t, "data", true, 1, c.angle, c.speed, 1.5f);
    // The copy takes the coordinate across its travel from here: y 1.5 when it moves sideways, x 2
    // when it moves up or down. The other one comes from the screen edge.
    data.transform().SetPosition(Vector3(2, 1.5f, 0));
    Step();
    EXPECT_FALSE(data.object().activeSelf()) << "data objects hide at once";
    Road& copy = InPlay(t, data);
    EXPECT_EQ(copy.horizontal, c.horizontal);
    // Its first frame places it and moves it on by a frame.
    const Vector3 start = copy.playObj->position();
    if (c.horizontal) {
      EXPECT_NEAR(start.x, World(c.entry.x, 0).x + c.perSecond * kDt, 1e-3);
      EXPECT_NEAR(start.y, 1.5f, 1e-4) << "at the height of its data object";
    } else {
      EXPECT_NEAR(start.y, World(0, c.entry.y).y + c.perSecond * kDt, 1e-3);
      EXPECT_NEAR(start.x, 2, 1e-4);
    }
    Step(60);
    const Vector3 later = copy.playObj->position();
    EXPECT_NEAR((c.horizontal ? later.x - start.x : later.y - start.y), c.perSecond, 0.05f)
        << "(speed div 10) units a second";
    // Stops in the very frame the state changes, so the copy can still be read below before the
    // runner removes it.
    ASSERT_TRUE(StepUntil([&] { return copy.state != Road::STAT_ACTIVE; }, 60 * 20));
    EXPECT_TRUE(copy.collected);
    EXPECT_TRUE(copy.disappeared) << "no END slot: it vanishes";
    EXPECT_FALSE(copy.spriteRenderer->enabled());
    const Vector3 out = copy.playObj->position();
    if (c.horizontal)
      EXPECT_GT(std::fabs(out.x), 10 + 0.75f);
    else
      EXPECT_GT(std::fabs(out.y), World(0, 768 + 65).y - 0.05f);
    ASSERT_TRUE(StepUntil([&] { return t.roadObjects.empty(); }, 3)) << "deleted, then removed by the template";
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(&data.object());
  }
}

TEST_F(Template26Test, ACopyRemakesItsAnimationsByKindWithTheSharedSettingsAndGetsAPolygonCollider) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "fruit", true, 7);
  data.playObj = data.GetComponent<Vantor::PlayObj>()->HandleAs<Vantor::PlayObj>();
  auto* animations = data.object().AddComponent<ScriptedAnimationController>();
  auto fade = ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName("fade"));
  ASSERT_TRUE(fade);
  fade->settings()->SetKeyword("fade");
  animations->SetAnimation(Event::END, fade);
  animations->SetAnimation(Event::IDLE, std::make_shared<ScriptedAnimation>());  // no keyword: not copied
  data.playObj->clickSound->audioVoulme = 0.3f;
  Step();
  const auto settings = animations->GetAnimationSlot(Event::END)->animation()->settings();
  Road& copy = InPlay(t, data);
  ASSERT_TRUE(copy.animationController);
  const auto& slots = copy.animationController->animationsSlots();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].key(), Event::END);
  // Three separate checks: a different object, the same dynamic class (hence typeid on the
  // dereferenced pointers), and one shared settings record, so a change to those settings reaches
  // both animations.
  EXPECT_NE(slots[0].animation(), animations->GetAnimationSlot(Event::END)->animation()) << "a new animation";
  EXPECT_EQ(std::string(typeid(*slots[0].animation()).name()), typeid(*fade).name()) << "of the same kind";
  EXPECT_EQ(slots[0].animation()->settings(), settings) << "with the settings record itself";
  EXPECT_EQ(copy.playObj->clickSound, data.playObj->clickSound);
  EXPECT_EQ(copy.playObj->imgID, 7);
  EXPECT_EQ(copy.hitSound, data.hitSound);
  EXPECT_NE(copy.GetComponent<engine::PolygonCollider2D>(), nullptr);
  EXPECT_FALSE(copy.isRoadObjectData);
  EXPECT_EQ(copy.coinsValue, 5);
}

TEST_F(Template26Test, PauseFreezesEverythingAndTheTapThatContinuesIsNoJump) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "fruit", true);
  Player& p = MakePlayer();
  auto pausedScreen = engine::Object::Create("game_paused");
  engine::Object& cont = Item("btn_continue", Vector3(3, 0, 0));
  cont.transform().SetParent(&pausedScreen->transform());
  auto scroll = engine::Object::Create("scroll");
  auto* image = scroll->AddComponent<Vantor::MovingImage>();
  Vantor::PlayObj& other = Obj("other", Vector3(-4, 3, 0));
  Step();
  Road& copy = InPlay(t, data);
  t.OnPauseButtonClick();
  EXPECT_EQ(t.state, Template::STAT_PAUSED);
  EXPECT_TRUE(copy.paused);
  EXPECT_FALSE(copy.playObj->enabled());
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(other.enabled());
  EXPECT_TRUE(cont.GetComponent<Vantor::PlayObj>()->enabled()) << "only the continue button takes taps";
  EXPECT_EQ(p.state, Player::STAT_DISABLED);
  const Vector3 at = copy.playObj->position();
  // The tap runs frames as well, so an unchanged x shows that the copy stands still and not just
  // that no time has passed.
  TapScreen();
  EXPECT_EQ(copy.playObj->position().x, at.x);
  EXPECT_EQ(p.speed.y, 0) << "no jump while paused";

  // Play is enabled again within the frames of this tap, as the copy's move to the left shows, yet
  // the player must not take the same touch as its first jump.
  Tap(*cont.GetComponent<Vantor::PlayObj>());
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
  EXPECT_FALSE(copy.paused);
  EXPECT_TRUE(copy.playObj->enabled());
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(other.enabled());
  EXPECT_EQ(p.state, Player::STAT_ENABLED);
  EXPECT_EQ(p.speed.y, 0) << "the continuing tap does not jump";
  EXPECT_FALSE(p.controlStarted);
  EXPECT_LT(copy.playObj->position().x, at.x);
  TapScreen();
  EXPECT_GT(p.speed.y, 0) << "the next tap does";

  t.OnHomeButtonClick();
  EXPECT_EQ(p.state, Player::STAT_DISABLED);
  EXPECT_TRUE(t.clickedHome);
}

}  // namespace
