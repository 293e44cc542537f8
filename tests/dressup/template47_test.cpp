/*
 * Plays the spawning drag game in small scenes written as JSON text, driven by counted frames and
 * simulated finger presses. Load builds and loads such a scene and stores its game component, so
 * it comes first in each test. The other helpers read the result back from the scene: which copies
 * exist, which model each came from, what events each one logged and whether it can still be
 * taken. Copies belong to the scene loaded last, so pointers to them must not be kept across
 * another Load. Waiting is counted in frames at 60 a second, which is why 300 steps stand for the
 * 5 s spawn time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup_fixture.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/random_source.h"
#include "engine/scene_manager.h"
#include "framework/timer.h"
#include "templates/dressup/template47.h"
#include "templates/dressup/template47_draggable.h"
#include "templates/event_log.h"

using engine::Vector3;
using Vantor::Template;
using Vantor::Template47;
using Vantor::Template47Draggable;

namespace {

// Three models (apple, orange, ball) on the left, inactive, each with its spot on the right; the
// game spawns a copy every 5 s, each waits 3 s to be picked up.
class Template47Test : public DressupTest {
 protected:
  // The index in this list is the model's number throughout: entry i gives the picture of model
  // m(i) and of its spot t(i), and ModelOf returns the same i.
  static constexpr const char* kSprites[] = {"apple", "orange", "ball"};

  // The pictures are copied before any Load, because the scene's renderers refer to them by name,
  // such as Sprites/apple.
  void SetUp() override {
    DressupTest::SetUp();
    for (const char* name : kSprites) CopyShipped(std::string("resources/Sprites/") + name + ".png");
  }

  // `fields` are more fields of the template, `modelFields` of every model; `models` how many of
  // the three the template lists.
  // `more` are more objects of the scene.
  void Load(const std::string& fields = "", const std::string& modelFields = "", int models = 3,
            const std::string& more = "") {
    // The template names its models by id. With models = 2 the list holds references to m0 and m1;
    // with 0 it is empty and the template gets an empty array, though the three model objects
    // still stand in the scene.
    std::string list;
    for (int i = 0; i < models; ++i)
      list += std::string(i ? ", " : "") + R"({"ref": "m)" + std::to_string(i) + R"(", "type": "Template47Draggable"})";
    // The extra fields are appended after the defaults in the same JSON object. A test that passes
    // spawnTime 100 therefore writes that key twice and relies on the later value taking effect,
    // so the defaults must stay in front.
    std::string objects = R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5},
        {"type": "Template47", "gameTime": 30, "spawnTime": 5, "disappearTime": 3, "draggables": [)" +
                          list + "]" + fields + R"(}]},
      {"name": "Timer", "position": [0, 4, 0], "components": [{"type": "Timer"}]},
      {"name": "coins", "position": [40, 40, 0], "components": [{"type": "CoinSystem"}]},
      {"name": "levels", "position": [-40, 40, 0], "components": [{"type": "LevelUpSystem"}]})";
    // A model and its spot share height and picture and differ only in x, -4 against 4. The
    // heights come out as 2.5, 0 and -2.5 for i = 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
      const std::string y = std::to_string(2.5f * static_cast<float>(1 - i));
      const std::string sprite = std::string("\"Sprites/") + kSprites[i] + "\"";
      objects += R"(, {"name": "m)" + std::to_string(i) + R"(", "id": "m)" + std::to_string(i) +
                 R"(", "active": false, "position": [-4, )" + y + R"(, 0], "components": [
                 {"type": "SpriteRenderer", "sprite": )" +
                 sprite + R"(}, {"type": "PlayObj"}, {"type": "EventLog"},
                 {"type": "Template47Draggable", "coinsValue": 3, "expValue": 2)" +
                 modelFields + R"(}]},
                 {"name": "t)" +
                 std::to_string(i) + R"(", "position": [4, )" + y + R"(, 0], "components": [
                 {"type": "SpriteRenderer", "sprite": )" +
                 sprite + R"(}, {"type": "Target"}]})";
    }
    // Both scenes are written before the first is loaded, so that the game has a real scene to go
    // to when its time runs out.
    WriteScene("Spawn", objects + more + "]");
    WriteScene("After", R"([{"name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    ASSERT_TRUE(engine->scenes().LoadScene("Spawn"));
    Step();  // the load happens at the end of this frame; the scene's first frame is the next
    camera = engine::Camera::main();
    game = engine->FindComponentOfType<Template47>();
    ASSERT_NE(game, nullptr);
    game->nextScene = "After";
  }

  // The copies on the scene, oldest first.
  std::vector<Template47Draggable*> Copies() {
    // The models carry the same component as their copies, so isCloned is what tells them apart.
    // An item without a playObj is skipped.
    std::vector<Template47Draggable*> out;
    for (auto* item : engine->FindComponentsOfType<Template47Draggable>())
      if (item->playObj && item->playObj->isCloned) out.push_back(item);
    return out;
  }
  // Which model (0 to 2) a copy was made of, by its picture.
  int ModelOf(const Template47Draggable& copy) {
    // Comparing pictures works because the three models have different ones. It reads all three
    // entries of draggables, so it needs a scene loaded with three models; -1 means that no
    // picture matched.
    for (int i = 0; i < 3; ++i)
      if (copy.spriteRenderer->sprite ==
          game->draggables[static_cast<std::size_t>(i)]->GetComponent<engine::SpriteRenderer>()->sprite)
        return i;
    return -1;
  }
  // A copy without a collider counts as one that cannot be taken, just like one whose collider is
  // switched off.
  bool Takes(const Template47Draggable& copy) { return copy.polygonCollider2D && copy.polygonCollider2D->enabled(); }
  // Returns the log itself and not a copy of it, so it must not be used after the copy it belongs
  // to is gone.
  const std::vector<Event>& Heard(const Template47Draggable& copy) { return copy.GetComponent<EventLog>()->heard; }
  static int Count(const std::vector<Event>& heard, Event e) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), e));
  }

  Template47* game = nullptr;
};

// Nine spawns make three cycles of three. Each cycle is sorted before it is compared, so the order
// inside it is free, but a repeated or left-out model fails: 2, 0, 1 passes and 2, 0, 2 does not.
TEST_F(Template47Test, EachCycleShowsEveryModelOnceInARandomOrder) {
  for (std::uint64_t seed : {1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Load();
    engine->random().Seed(seed);
    // Filling the pool by hand starts the nine draws with a full cycle, whatever the first frame
    // left in it. Seeding comes after Load, so nothing drawn while loading can shift the sequence.
    game->currentlyComming = game->draggables;
    for (int i = 0; i < 9; ++i) game->Spawn();
    std::vector<int> order;
    for (auto* copy : Copies()) order.push_back(ModelOf(*copy));
    ASSERT_EQ(order.size(), 9u);
    for (std::size_t cycle = 0; cycle < 9; cycle += 3) {
      std::vector<int> part(order.begin() + static_cast<std::ptrdiff_t>(cycle),
                            order.begin() + static_cast<std::ptrdiff_t>(cycle + 3));
      std::sort(part.begin(), part.end());
      EXPECT_EQ(part, (std::vector<int>{0, 1, 2})) << "cycle " << cycle / 3;
    }
    // The same seed draws the same order.
    Load();
    // Scene, seed and pool are set up exactly as in the first run; a difference in any of them
    // could change the draws and make the comparison meaningless.
    engine->random().Seed(seed);
    game->currentlyComming = game->draggables;
    for (int i = 0; i < 9; ++i) game->Spawn();
    std::vector<int> again;
    for (auto* copy : Copies()) again.push_back(ModelOf(*copy));
    EXPECT_EQ(again, order);
  }
}

TEST_F(Template47Test, TheClockSpawnsACopyWhereItsModelStands) {
  Load();
  EXPECT_TRUE(Copies().empty()) << "the clock starts on the frame after the first";
  Step();
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  Template47Draggable& first = *copies[0];
  const Template47Draggable& model = *game->draggables[static_cast<std::size_t>(ModelOf(first))];
  EXPECT_TRUE(first.object().activeSelf());
  // The playObj and the object itself are checked separately, since both have to stand at the
  // model's place.
  EXPECT_EQ(first.playObj->position(), model.transform().position());
  EXPECT_EQ(first.transform().position(), model.transform().position());
  EXPECT_EQ(Count(Heard(first), Event::START), 1);
  EXPECT_TRUE(Takes(first));
  // The spot is recognised by its picture, which must be the one the copy shows.
  ASSERT_NE(first.myTarget.get(), nullptr);
  EXPECT_EQ(first.myTarget->GetComponent<engine::SpriteRenderer>()->sprite, first.spriteRenderer->sprite);
  // The first copy came with the single step above, so 298 more frames are 4.97 s on the clock and
  // the two after them complete the 5 s.
  Step(298);  // just under 5 s
  EXPECT_EQ(Copies().size(), 1u);
  Step(2);
  EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(Template47Test, AReleaseNearerThanOneUnitPaysAndEitherWaySpawnsAtOnce) {
  struct Case {
    float dx, dy;
    bool pays;
  };
  // The distance is measured in a straight line and must be strictly less than 1. Off by (0.6,
  // 0.6) is about 0.85 away and pays, (0.8, 0.8) is about 1.13 and does not, and exactly 1 does
  // not either.
  const std::vector<Case> cases = {{0.99f, 0, true}, {0, -0.99f, true}, {0.6f, 0.6f, true},
                                   {1.0f, 0, false}, {0, 1.0f, false},  {0.8f, 0.8f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "off by (" << c.dx << ", " << c.dy << ")");
    Load();
    Step();
    Template47Draggable& copy = *Copies().at(0);
    const Vector3 spot = copy.myTarget->transform().position();
    // The copy is placed directly and its release called by hand, because a finger drag would add
    // the offset of the grip and blur the limit of one unit.
    copy.playObj->SetPosition(spot + Vector3(c.dx, c.dy, 0));
    const int coinsBefore = Vantor::CoinSystem::instance->Coins();
    // The clock is put at some other value first, so that reading 5 afterwards can only come from
    // a restart.
    game->currentTime = 4;
    copy.DraggableReleased();
    EXPECT_EQ(Copies().size(), 2u) << "a new copy at once";
    EXPECT_EQ(game->currentTime, 5) << "the clock starts over";
    EXPECT_EQ(Count(Heard(copy), Event::CORRECT), c.pays ? 1 : 0);
    EXPECT_EQ(Count(Heard(copy), Event::WRONG), c.pays ? 0 : 1);
    EXPECT_EQ(Heard(copy).back(), Event::END);
    EXPECT_FALSE(Takes(copy));
    Step(120);  // the coins fly to the counter
    EXPECT_EQ(Vantor::CoinSystem::instance->Coins() - coinsBefore, c.pays ? 3 : 0);
  }
}

TEST_F(Template47Test, ACopyDraggedOntoItsSpotPays) {
  Load();
  Step();
  Template47Draggable& copy = *Copies().at(0);
  const Vector3 from = copy.playObj->position();
  const Vector3 spot = copy.myTarget->transform().position();
  const int before = Vantor::CoinSystem::instance->Coins();
  Grab(from);
  EXPECT_EQ(Count(Heard(copy), Event::CLICK), 1);
  EXPECT_EQ(copy.spriteRenderer->sortingOrder, 1);
  // The move begins 0.2 to the right of the grabbed point, so the copy stays 0.2 behind the finger
  // and ends at x = 3.8. That is still near enough to its spot at 4 to pay.
  MoveFinger(from + Vector3(0.2f, 0, 0), spot, 20);
  EXPECT_NEAR(copy.playObj->position().x, spot.x - 0.2f, 0.05f) << "the grip is kept";
  Step(250);  // held past the pick-up time: the wait stopped with the grab
  EXPECT_EQ(Count(Heard(copy), Event::END), 0);
  Finger(spot, false);
  Step();
  EXPECT_EQ(copy.spriteRenderer->sortingOrder, 0);
  EXPECT_EQ(Count(Heard(copy), Event::CORRECT), 1);
  EXPECT_FALSE(Takes(copy));
  Step(120);
  EXPECT_EQ(Vantor::CoinSystem::instance->Coins() - before, 3);
}

TEST_F(Template47Test, ACopyLeftAloneFadesAndCannotBeTaken) {
  // A spawn time of 100 s keeps the clock from adding a second copy, so the count at the end shows
  // whether the finger caused a spawn.
  Load(R"(, "spawnTime": 100)");
  Step();
  Template47Draggable& copy = *Copies().at(0);
  Step(178);  // just under 3 s
  EXPECT_EQ(Count(Heard(copy), Event::END), 0);
  EXPECT_TRUE(Takes(copy));
  Step(2);
  EXPECT_EQ(Count(Heard(copy), Event::END), 1);
  EXPECT_FALSE(Takes(copy));
  const Vector3 at = copy.playObj->position();
  // This is an ordinary drag gesture on a copy whose wait has run out; neither its place nor the
  // number of copies may change.
  Grab(at);
  MoveFinger(at, at + Vector3(2, 0, 0), 5);
  Finger(at + Vector3(2, 0, 0), false);
  Step();
  EXPECT_EQ(copy.playObj->position(), at) << "not picked up";
  EXPECT_EQ(Copies().size(), 1u) << "no release, no spawn";
}

TEST_F(Template47Test, ANonDraggableCopyPaysOnceThenEnds) {
  Load(R"(, "spawnTime": 100)", R"(, "draggable": false)");
  Step();
  Template47Draggable& copy = *Copies().at(0);
  const Vector3 at = copy.playObj->position();
  const int before = Vantor::CoinSystem::instance->Coins();
  // Three taps on the same copy must pay 3 coins once and not 9, so the first tap has to stop the
  // copy from taking the others.
  for (int tap = 0; tap < 3; ++tap) {
    Finger(at, true);
    Step();
    Finger(at, false);
    Step();
  }
  EXPECT_EQ(Count(Heard(copy), Event::CORRECT), 1);
  EXPECT_EQ(Count(Heard(copy), Event::END), 1);
  EXPECT_FALSE(Takes(copy));
  EXPECT_EQ(copy.playObj->position(), at) << "it stays where it is";
  Step(240);  // past the pick-up time: its wait ended with the tap
  EXPECT_EQ(Count(Heard(copy), Event::END), 1);
  EXPECT_EQ(Vantor::CoinSystem::instance->Coins() - before, 3);
}

TEST_F(Template47Test, WithoutModelsNothingSpawns) {
  Load("", "", 0);
  // 400 frames are more than 6 s, so the clock passes its spawn time with nothing to choose from.
  // The direct Spawn call then checks the empty list without the clock.
  Step(400);
  EXPECT_TRUE(Copies().empty());
  game->Spawn();
  EXPECT_TRUE(Copies().empty());
}

TEST_F(Template47Test, TheGameTimeEndsTheSceneWithOneClock) {
  struct Case {
    bool showTimer;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.showTimer ? "timer shown" : "timer hidden");
    // The game time of 2.5 is no whole number on purpose: the timer shows 3, while the scene still
    // has to end after 2.5 s.
    Load(std::string(R"(, "gameTime": 2.5, "showTimer": )") + (c.showTimer ? "true" : "false"), "", 3,
         R"(, {"name": "GameManager", "components": [{"type": "GameManager"}]})");
    auto* timer = engine->FindComponentOfType<Vantor::Timer>();
    ASSERT_NE(timer, nullptr);
    if (c.showTimer) {
      EXPECT_TRUE(timer->isCounting());
      EXPECT_EQ(timer->currentTime, 3) << "whole seconds, rounded up";
    } else {
      EXPECT_FALSE(timer->isCounting());
      // A hidden timer still exists but is moved from y = 4 to y = 25, far above the 5 units the
      // camera sees over its middle.
      EXPECT_EQ(timer->transform().position(), Vector3(0, 25, 0));
    }
    // 148 frames are 2.47 s and two more make 2.5 s, well before the 3 s shown on the timer.
    Step(148);  // just under 2.5 s
    EXPECT_EQ(game->state, Template::STAT_ENABLED);
    Step(2);
    EXPECT_EQ(game->state, Template::STAT_TIMEOUT);
    EXPECT_EQ(engine->FindComponentOfType<Vantor::Timer>(), nullptr) << "the countdown is stopped";
    // The wait is capped at 120 frames, so a scene that never changes fails the check below and
    // does not hang the test. The game's state is read before this loop, because its pointer is no
    // longer valid once the scene is replaced.
    for (int i = 0; i < 120 && engine->scenes().activeScene().name() != "After"; ++i) Step();
    EXPECT_EQ(engine->scenes().activeScene().name(), "After");
  }
}

}  // namespace
