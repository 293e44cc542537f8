/*
 * Checks the runner that sends objects down the lanes: when play starts and ends, when and which
 * objects spawn, where they enter and leave, and how they are copied and reused. Data objects are
 * only patterns and hide themselves when they start; what travels are copies of them. Tests let
 * the spawn timer make the copies, or skip it through Spawn, InitRoadObject or GetRoadObject. A
 * copy in play is listed in roadObjects; when it ends it moves to destroydRoadObjects, from where
 * GetRoadObject brings it back for the same data object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "animation/scripted_animations/animation_hide.h"
#include "engine/physics/polygon_collider_2d.h"
#include "lane_fixture.h"

using engine::Vector3;
using Kestrova::Particles::ParticlePresetController;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::Template;

namespace {

class Template50Test : public LaneTest {
 protected:
  // The main player, out of every lane object's way (below the rows, right of the columns).
  Player& Main() { return MakePlayer("player", true, Vector3(6, -4.5f, 0)); }

  // Counts each Road that is not a data object, so copies parked in the pool are included and a
  // steady count means that nothing new was made.
  int Copies() {
    int n = 0;
    for (auto* road : engine->FindComponentsOfType<Road>(true)) n += !road->isRoadObjectData;
    return n;
  }
};

TEST_F(Template50Test, LanesSplitTheScreenIntoThirdsAndSidewaysObjectsRunOnThePlayersRows) {
  engine->screen().width = 1000;
  engine->screen().height = 1000;
  struct Case {
    int lane;
    float column, row;
  };
  Runner& t = MakeRunner();
  Road& sideways = Data(t, "sideways", true, 1, 180);
  Road& down = Data(t, "down", true, 2, 90);
  Step();
  // The lanes scale with the screen: columns at 0.1625, 0.4875 and 0.8125 of the width, rows at
  // 1/3, 0.6 and 0.8667 of the height. At 1024 × 768 lane 0 is therefore at column 166.4 and row
  // 256.
  for (const Case& c : {Case{0, 162.5f, 333.333f}, Case{1, 487.5f, 600}, Case{2, 812.5f, 866.667f}}) {
    SCOPED_TRACE(c.lane);
    // The flag tells how the player moves: true for a player that changes columns, false for one
    // that changes rows. A sideways object crosses the columns, so it has to take its lane from
    // the rows.
    EXPECT_NEAR(Player::GetLinePos(c.lane, true), c.column, 1e-3);
    EXPECT_NEAR(Player::GetLinePos(c.lane, false), c.row, 1e-3);
    EXPECT_NEAR(sideways.GetLinePos(c.lane), c.row, 1e-3) << "objects that travel sideways meet the players' rows";
    EXPECT_NEAR(down.GetLinePos(c.lane), c.column, 1e-3);
  }
}

TEST_F(Template50Test, PlayWaitsAt100UntilTheMainPlayersEntryAnimationIsComplete) {
  Runner& t = MakeRunner();
  Player& rider = MakePlayer("rider", false, Vector3(-6, -4.5f, 0));
  Player& p = Main();
  Slot(*p.GetComponent<Vantor::PlayObj>(), Event::START, 0.5f);
  Step();
  EXPECT_EQ(t.state, Runner::START_ANIMATION);
  EXPECT_EQ(&rider.transform().parent()->object(), &p.object()) << "the main player carries the others";
  // Twenty frames are a third of a second, so the entry animation of 0.5 s is still running and
  // holds play back; about ten more frames end it.
  Step(20);
  EXPECT_EQ(t.state, 100);
  EXPECT_EQ(p.state, Player::GameState::START_ANIMATION);
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_ENABLED; }, 30));
  EXPECT_EQ(p.state, Player::GameState::ACTIVE);
  EXPECT_EQ(rider.state, Player::GameState::START_ANIMATION) << "only the main player acts";
}

TEST_F(Template50Test, NoGameTimeLeftEndsPlayBeforeAnySpawn) {
  for (float left : {0.0f, -1.0f}) {
    SCOPED_TRACE(left);
    Runner& t = MakeRunner(left, 1, 0);
    Data(t, "coin", true, 1);
    Main();
    // With time left, two frames are enough for a first copy at this setting, as the run limit
    // test below shows, so zero copies here means that the time was checked before the spawn.
    Step(2);
    EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
    EXPECT_EQ(Copies(), 0);
    // Removed at once, since the next pass makes objects with the same names and must not meet a
    // second runner.
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(engine::Object::Find("player"));
    engine::RemoveImmediate(engine::Object::Find("coin"));
  }
}

TEST_F(Template50Test, SpawnsComeAtRandomIntervalsOf70To130PercentOfTheMeanUntilTheTimeRunsOut) {
  Runner& t = MakeRunner(6, 0.5f, 0.01f);
  Data(t, "coin", true, 1);
  Main();
  std::set<float> gaps;
  int spawned = 0;
  while (t.state != Template::STAT_TIMEOUT && spawned < 100) {
    const float before = t.roadObjTime;
    Step();
    // The timer counts down, so a value that grew over a frame shows that it was re-armed, which
    // happens at a spawn.
    if (t.roadObjTime <= before) continue;
    ++spawned;
    // The timer was at most a frame overdue when it was re-armed.
    EXPECT_GT(t.roadObjTime, 0.35f - kDt);
    // The mean is 0.5 s, so a fresh interval lies between 0.7 × 0.5 = 0.35 and 1.3 × 0.5 = 0.65.
    EXPECT_LE(t.roadObjTime, 0.65f);
    gaps.insert(t.roadObjTime);
  }
  EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
  // The first object comes almost at once. After it, 6 / 0.35 = 17.1 leaves room for 17 more, 18
  // in all, while 6 / 0.65 = 9.2 guarantees at least 9.
  EXPECT_GE(spawned, 9);   // 6 s at 0.65 s at most
  EXPECT_LE(spawned, 18);  // and 0.35 s at least
  EXPECT_GT(gaps.size(), 3u);
}

TEST_F(Template50Test, RunLimitsForceTheOtherKindFirstInArrayOrder) {
  Runner& t = MakeRunner();
  t.hasWrongAndCorrectObjects = true;
  t.maxCorrectObjects = 2;
  t.maxWrongObjects = 1;
  Data(t, "c1", true, 1);
  Data(t, "w1", false, 2);
  Data(t, "c2", true, 3);
  Road& w2 = Data(t, "w2", false, 4);
  Step();

  int correctRun = 0, wrongRun = 0;
  for (int i = 0; i < 120; ++i) {
    t.InitRoadObject();
    const Road& made = *t.roadObjects.back();
    // The runs are counted here from the objects themselves, so the runner's own counters are
    // compared with an independent result. An object of one kind sets the run of the other back to
    // 0.
    correctRun = made.correctObject ? correctRun + 1 : 0;
    wrongRun = made.correctObject ? 0 : wrongRun + 1;
    ASSERT_LE(correctRun, 2);
    ASSERT_LE(wrongRun, 1);
    EXPECT_EQ(t.correctSpawnCount, correctRun);
    EXPECT_EQ(t.wrongSpawnCount, wrongRun);
  }

  // Forced wrong: w1 stands in for every correct pick, so it comes far more often than w2.
  int w1 = 0, w2n = 0;
  // Both counters are set anew each round, so the limit of two correct objects is reached each
  // time. If the four data objects are drawn equally often, c1, w1 and c2 all end in w1: about 45
  // of 60 against 15 for w2. The factor of two leaves room for chance.
  for (int i = 0; i < 60; ++i) {
    t.correctSpawnCount = 2;
    t.wrongSpawnCount = 0;
    t.InitRoadObject();
    const Road& made = *t.roadObjects.back();
    ASSERT_FALSE(made.correctObject);
    (made.dataObject.get() == &w2 ? w2n : w1) += 1;
  }
  EXPECT_GT(w1, 2 * w2n);
  EXPECT_GT(w2n, 0);
}

TEST_F(Template50Test, ARunLimitWithoutTheOtherKindSpawnsNothingButReArmsTheTimer) {
  Runner& t = MakeRunner(20, 1, 0);
  t.hasWrongAndCorrectObjects = true;
  t.maxCorrectObjects = 1;
  Data(t, "c1", true, 1);
  Main();
  Step(2);
  ASSERT_EQ(Copies(), 1);
  ASSERT_EQ(t.correctSpawnCount, 1);
  // Makes a spawn due while the run of one correct object has reached its limit and there is no
  // wrong object to take its place.
  t.roadObjTime = 0;
  Step();
  EXPECT_EQ(Copies(), 1);
  // The timer must be re-armed even though nothing came, or a spawn would stay due on each
  // following frame. With a mean of 1 s the new interval is at least 0.7.
  EXPECT_GT(t.roadObjTime, 0.6f);
  EXPECT_EQ(t.correctSpawnCount, 1);
  EXPECT_EQ(t.wrongSpawnCount, 0);
}

TEST_F(Template50Test, EndedCopiesWaitParkedAndComeBackOnlyForTheirOwnDataObject) {
  Runner& t = MakeRunner();
  Road& a = Data(t, "a", true, 7, 180, 3000);  // 300 units a second: gone within a few frames
  Road& b = Data(t, "b", false, 7, 180, 3000);
  // With equal ids, the sprite and the kind are what show that the new copy was made from b.
  b.GetComponent<engine::SpriteRenderer>()->sprite = Square(0.4f);
  Main();
  Step();
  Road& copy = Spawn(t, a);
  Step();
  // Kept from the first run, because the copy is moved off the lanes when it ends.
  const Vector3 entry = copy.startPosition;
  ASSERT_TRUE(StepUntil([&] { return t.destroydRoadObjects.size() == 1; }, 30));
  EXPECT_TRUE(t.roadObjects.empty());
  EXPECT_EQ(copy.state, Road::GameState::ENDED);
  // The parking place is far below the visible area, whose lower edge is at y −5.
  EXPECT_EQ(copy.GetComponent<Vantor::PlayObj>()->position(), Vector3(0, -20, 0));

  Road* other = t.GetRoadObject(b);
  EXPECT_NE(other, &copy) << "a copy of the same imgID but another data object";
  EXPECT_FALSE(other->correctObject);
  EXPECT_EQ(other->GetComponent<engine::SpriteRenderer>()->sprite, b.GetComponent<engine::SpriteRenderer>()->sprite);
  EXPECT_EQ(t.destroydRoadObjects.size(), 1u);

  // The copy is ready as soon as the call returns: no frame is stepped before its state, renderer
  // and position are checked.
  Road* again = t.GetRoadObject(a);
  EXPECT_EQ(again, &copy);
  EXPECT_TRUE(t.destroydRoadObjects.empty());
  EXPECT_EQ(copy.state, Road::GameState::ACTIVE);
  EXPECT_TRUE(copy.GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(copy.GetComponent<Vantor::PlayObj>()->position(), entry) << "the same lane and entry point";
}

TEST_F(Template50Test, OnceThePoolIsWarmSpawningMakesNoObjects) {
  // A copy crosses in at most 7 frames and spawns come at least 8 frames apart: one copy of each data
  // object serves every spawn.
  Runner& t = MakeRunner(30, 0.2f, 0);
  Data(t, "a", true, 1, 180, 3000);
  Data(t, "b", false, 1, 0, 3000);
  Main();
  // Two seconds at a mean of 0.2 s give about ten spawns, enough for both data objects to have had
  // their turn.
  Step(120);
  ASSERT_EQ(Copies(), 2);
  // Each object has a transform, so this count would also reveal a child or an emitter made along
  // with a reused copy.
  const std::size_t objects = engine->FindComponentsOfType<engine::Transform>(true).size();
  int spawns = 0;
  for (int i = 0; i < 600; ++i) {
    const float before = t.roadObjTime;
    Step();
    spawns += t.roadObjTime > before;
  }
  // 600 frames are 10 s, or about 50 spawns at the mean interval.
  EXPECT_GT(spawns, 40);
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(engine->FindComponentsOfType<engine::Transform>(true).size(), objects);
  // Only 12 of the 30 s are used up, so spawning has not ended early and the counts above cover
  // the whole run.
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
}

TEST_F(Template50Test, TheAngleSetsTheEntryEdgeTheDirectionAndTheExit) {
  struct Case {
    int angle;
    bool horizontal;
    int side;
    float entryX, entryY;  // screen pixels; NAN where the lane decides
    float exitBeyond;      // the world coordinate past which the object ends
  };
  // Marks the coordinate that is left to the random lane; the checks below test that one against
  // the three lanes instead.
  const float lane = NAN;
  // 1024 × 768; the objects are 50 pixels (0.5 units) square.
  const std::vector<Case> cases = {
      {0, true, 1, -1024 - 50 - 10, lane, 10 + 0.75f},      {180, true, -1, 1024 + 50 + 10, lane, -10 - 0.75f},
      {-180, true, -1, 1024 + 50 + 10, lane, -10 - 0.75f},  {360, true, -1, 1024 + 50 + 10, lane, -10 - 0.75f},
      {90, false, -1, lane, 768 + 60, -(65 + 384) / 76.8f}, {270, false, 1, lane, -60, (768 + 65 - 384) / 76.8f},
      {45, false, 1, lane, -60, (768 + 65 - 384) / 76.8f},
  };
  Runner& t = MakeRunner();
  // Angles are not reduced to a full turn: 0 runs right, but 360 runs left like 180 and −180. Of
  // the others 90 runs down, and 45 runs straight up like 270. A unit is 768 / 10 = 76.8 pixels,
  // so the upward exit at pixel 833 is (833 − 384) / 76.8 = 5.85 in world terms.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Road& copy = *t.GetRoadObject(Data(t, "data" + std::to_string(c.angle), false, c.angle, c.angle, 600));
    Step();
    EXPECT_EQ(copy.horizontal, c.horizontal);
    EXPECT_EQ(copy.side, c.side);
    EXPECT_EQ(copy.size, engine::Vector2(50, 50));
    const Vector3 start = Screen(copy.startPosition);
    if (c.horizontal) {
      EXPECT_NEAR(start.x, c.entryX, 0.01);
      const float row = start.y;
      EXPECT_TRUE(std::abs(row - 256) < 0.01f || std::abs(row - 460.8f) < 0.01f || std::abs(row - 665.6f) < 0.01f)
          << row;
    } else {
      EXPECT_NEAR(start.y, c.entryY, 0.01);
      const float column = start.x;
      EXPECT_TRUE(std::abs(column - 166.4f) < 0.01f || std::abs(column - 499.2f) < 0.01f ||
                  std::abs(column - 832) < 0.01f)
          << column;
    }
    // 60 units a second: a unit a frame. It ends on the frame it has crossed the exit.
    ASSERT_TRUE(StepUntil([&] { return copy.state == Road::GameState::ENDED; }, 60));
    const Vector3 at = copy.GetComponent<Vantor::PlayObj>()->position();
    const float along = c.horizontal ? at.x : at.y;
    const float sign = static_cast<float>(c.side);
    // Multiplying by the side lets one comparison serve both directions: going left, −11.2 against
    // an exit of −10.75 becomes 11.2 > 10.75. The object moves one unit a frame, so it can
    // overshoot by no more than that.
    EXPECT_GT(along * sign, c.exitBeyond * sign);
    EXPECT_LE(along * sign, c.exitBeyond * sign + 1.0f + 1e-4f);
  }
}

TEST_F(Template50Test, ACopyTakesTheDataObjectsAnimationsParticlesAndSoundsAsItsOwn) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "data", true, 12);
  auto* obj = data.GetComponent<Vantor::PlayObj>();
  obj->clickSound->audioClip = cheer;
  auto correct = engine::AudioClip::Create("correct", 0.3f);
  // Has to be set before the Step, in which the data object starts and takes this clip for its hit
  // sound.
  Vantor::AudioPlayerSounds::instance->vantorCorrect = correct;
  Slot(*obj, Event::END, 0.5f);
  auto sparkle = engine::Object::Create("sparkle");
  auto* emitter = sparkle->AddComponent<ParticlesController>();
  emitter->speed = 3;
  auto* particles = data.object().AddComponent<ParticlePresetController>();
  particles->AddSlot(Kestrova::Particles::ParticleSlot(Event::CLICK, emitter->HandleAs<ParticlesController>()));
  Step();
  ASSERT_EQ(data.state, Road::GameState::ENDED) << "a data object hides at once";
  EXPECT_FALSE(data.GetComponent<engine::SpriteRenderer>()->enabled());

  Road& copy = *t.GetRoadObject(data);
  Step();
  EXPECT_FALSE(copy.isRoadObjectData);
  EXPECT_EQ(copy.state, Road::GameState::ACTIVE);
  auto* copyObj = copy.GetComponent<Vantor::PlayObj>();
  EXPECT_EQ(copyObj->imgID, 12);
  EXPECT_EQ(copyObj->clickSound, obj->clickSound) << "sound records are shared";
  EXPECT_EQ(copy.hitSound, data.hitSound);
  ASSERT_TRUE(copy.hitSound);
  EXPECT_EQ(copy.hitSound->audioClip, correct) << "the default correct sound";
  EXPECT_NE(copy.GetComponent<engine::PolygonCollider2D>(), nullptr);

  auto* animations = copy.GetComponent<ScriptedAnimationController>();
  ASSERT_NE(animations, nullptr);
  const auto* slot = animations->GetAnimationSlot(Event::END);
  ASSERT_NE(slot, nullptr);
  // Unlike the sounds, the animation must be a separate instance, as copies of one data object can
  // be in play together and each has to run its own.
  EXPECT_NE(slot->animation(),
            obj->GetComponent<ScriptedAnimationController>()->GetAnimationSlot(Event::END)->animation());

  auto* copyParticles = copy.GetComponent<ParticlePresetController>();
  ASSERT_NE(copyParticles, nullptr);
  ASSERT_EQ(copyParticles->m_particleSlots.size(), 1u);
  ParticlesController* made = copyParticles->m_particleSlots[0].particlesController();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, emitter);
  // An emitter turns its speed into world terms (× 0.1) when it is made, the copy's once more: the
  // × 10 keeps the copy as fast as the data object's.
  EXPECT_FLOAT_EQ(made->speed, emitter->speed);
  // The new emitter is tied to the copy, not to the data object it was taken from.
  EXPECT_EQ(made->tParent.get(), &copy.object());
}

TEST_F(Template50Test, AHideAnimationOnAHitCopyLeavesTheLaneObjectRunning) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "data", false, 3);
  auto* controller = data.object().AddComponent<ScriptedAnimationController>();
  controller->SetAnimation(Event::END, std::make_shared<Kestrova::ScriptedAnimations::Animation_hide>());
  // Added as a witness: it shows that the hide animation really ran, without which the last check
  // would prove nothing.
  data.object().AddComponent<ParticlePresetController>();
  Step();
  Road& copy = *t.GetRoadObject(data);
  Step();
  // Called directly, so no player or contact is needed to start the END animation.
  copy.HitAction();
  Step();
  EXPECT_FALSE(copy.GetComponent<ParticlePresetController>()->enabled()) << "hidden like any scripted component";
  // The lane object has to stay enabled after the hit, as it still has to carry the copy to its
  // end and back to the pool.
  EXPECT_TRUE(copy.enabled());
}

}  // namespace
