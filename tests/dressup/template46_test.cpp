/*
 * Plays a shell game in a scene built from JSON text and checks its phases, swaps, lifting cups,
 * payment, restart and end. Every test first calls Load, which writes the scene, loads it and sets
 * the game pointer the other helpers work through. After that, time passes only through Step,
 * input comes from simulated fingers, and the random source is replaced where a draw matters. Some
 * tests skip the full game and set its public fields or call one cup directly, so they depend on
 * the state they put in place first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup_fixture.h"
#include "engine/physics/collider_2d.h"
#include "framework/audio_player.h"
#include "templates/dressup/template46.h"
#include "templates/dressup/template46_play_cup.h"
#include "templates/dressup/template46_play_target.h"

using engine::Vector2;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template46;
using Cup = Vantor::Template46PlayCup;

namespace {

// Holds the scene loader and the helpers that read or drive the running game. The helpers use
// game46 without a null check, so they are valid only after Load has succeeded.
class Template46Test : public DressupTest {
 protected:
  // The height the cups rest at. Load writes the same 0 straight into the JSON, so the two have to
  // change together.
  static constexpr float kCupY = 0;

  // Loads a cups scene: `count` cups 3 apart on y 0 (cup `right` holds the target, which lifts them
  // 1.5), cup_speed 9, `swaps` swaps; `fields` are more fields of the template, `cupFields` of every
  // cup. Runs no frame.
  void Load(int count, int right, int swaps, const std::string& fields = "", const std::string& cupFields = "") {
    // The extra fields are pasted directly behind a finished value, so a non-empty string has to
    // begin with a comma, as the shuffle_on_wrong test does.
    std::string objects = R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5},
        {"type": "Template46", "target": {"ref": "target", "type": "Template46PlayTarget"}, "cup_speed": 9,
         "how_many_times_shuffle": )" +
                          std::to_string(swaps) + fields + R"(}]},
      {"name": "target", "id": "target", "position": [0, -0.5, 0], "components": [
        {"type": "SpriteRenderer", "sortingOrder": 1}, {"type": "PlayObj"},
        {"type": "Template46PlayTarget", "height": -1.5}]},
      {"name": "coins", "position": [40, 40, 0], "components": [{"type": "CoinSystem"}]},
      {"name": "levels", "position": [-40, 40, 0], "components": [{"type": "LevelUpSystem"}]})";
    for (int i = 0; i < count; ++i) {
      // Centres the row on x 0: three cups stand at -3, 0 and 3, two at -1.5 and 1.5.
      const float x = 3.0f * static_cast<float>(i) - 1.5f * static_cast<float>(count - 1);
      objects += R"(, {"name": "cup)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
                 R"(, 0, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 2}, {"type": "PlayObj"},
                 {"type": "BoxCollider2D", "size": [1.5, 1.5]},
                 {"type": "Template46PlayCup", "coinsValue": 7, "expValue": 4, "correct_cup": )" +
                 (i == right ? "true" : "false") + cupFields + "}]}";
    }
    WriteScene("Cups", objects + "]");
    // A scene with just a camera, so that the end of a level has somewhere to go; nextScene is
    // pointed at it below.
    WriteScene("After", R"([{"name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    ASSERT_TRUE(engine->scenes().LoadScene("Cups"));
    Step();  // the load happens at the end of this frame; the scene's first frame is the next
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Looked up after the load has happened, so a second Load in the same test moves the pointer
    // to the new scene's game.
    game46 = engine->FindComponentOfType<Template46>();
    ASSERT_NE(game46, nullptr);
    game46->nextScene = "After";
  }

  Cup& CupAt(int i) { return *game46->cups.at(static_cast<std::size_t>(i)); }
  // The position the game logic uses. It can differ from the transform, which animations move as
  // well.
  Vector3 Logical(int i) { return CupAt(i).playObj->m_position; }
  bool CupsTakeTaps() {
    // The first cup stands for the whole row here; a missing collider counts as not taking taps.
    const auto* collider = CupAt(0).object().GetComponent<engine::Collider2D>();
    return collider && collider->enabled();
  }
  // Steps until the game reaches `phase` (false after `frames` frames).
  bool RunTo(int phase, int frames = 1200) {
    // Checks before stepping, so no frame runs if the phase is already reached. The frame limit
    // turns a game that hangs into a failed test.
    for (int i = 0; i < frames && game46->shuffle_state != phase; ++i) Step();
    return game46->shuffle_state == phase;
  }
  // Press and release each get a frame of their own, so two frames have passed when this returns.
  void Tap(Vector3 at) {
    Finger(at, true);
    Step();
    Finger(at, false);
    Step();
  }

  Template46* game46 = nullptr;
};

TEST_F(Template46Test, ThePhasesRunInOrderAndTheLastSwapMovesTheRightCup) {
  Load(3, 2, 2);
  // Every draw answers the bottom of its range, which makes the order of the swaps predictable.
  game46->randomRange = [](int min, int) { return min; };
  std::vector<int> phases{game46->shuffle_state};  // the first frame has started the game
  std::vector<int> directions;                     // the turn of each swap: +1 counter-clockwise, -1 clockwise
  std::vector<int> firstCups;
  float lastAngle = 0;
  bool takesTapsWhileSwapping = false;
  for (int frame = 0; frame < 600 && game46->shuffle_state != Template46::STAT_TARGET_HIDDEN; ++frame) {
    const int before = game46->shuffle_state;
    Step();
    const int now = game46->shuffle_state;
    // Records changes only, so a phase lasting many frames appears once in the list.
    if (phases.empty() || phases.back() != now) phases.push_back(now);
    if (now == Template46::STAT_SHUFLING) {
      takesTapsWhileSwapping |= CupsTakeTaps();
      const float angle = CupAt(game46->random_cup).angle;
      // Coming from another phase means a new swap has begun. Its turn is entered as 0, unknown,
      // because one angle alone shows no direction.
      if (before != Template46::STAT_SHUFLING) {
        firstCups.push_back(game46->random_cup);
        directions.push_back(0);
      } else if (directions.back() == 0) {
        // The second frame of the swap settles the turn: a larger angle than the frame before is
        // counter-clockwise. Later frames leave the entry alone.
        directions.back() = angle > lastAngle ? 1 : -1;
      }
      lastAngle = angle;
    }
  }
  // The pair 104, 105 appears twice, once for each of the two swaps that were loaded.
  EXPECT_EQ(phases, (std::vector<int>{102, 104, 105, 104, 105, 103}));
  ASSERT_EQ(firstCups.size(), 2u);
  EXPECT_EQ(firstCups[0], 0) << "the first swap draws its first cup";
  EXPECT_EQ(firstCups[1], 2) << "the last swap moves the right cup";
  EXPECT_EQ(directions, (std::vector<int>{-1, 1})) << "one swap left turns one way, none left the other";
  EXPECT_FALSE(takesTapsWhileSwapping);
  EXPECT_TRUE(CupsTakeTaps());
  EXPECT_EQ(game46->how_many_times_shuffle, 0);
  // The target went with the right cup and stays hidden.
  const auto* target = engine::Object::Find("target")->GetComponent<PlayObj>();
  // Compared without tolerance: the target has to stand at exactly the cup's x, not just near it.
  EXPECT_EQ(target->m_position.x, Logical(game46->correct_cup_numb).x);
  EXPECT_FALSE(engine::Object::Find("target")->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(Template46Test, TheSecondCupOfASwap) {
  struct Case {
    // last and last2 are the two cups of the swap before; the partner of first is left out only if
    // first was one of them.
    int cups, first, last, last2;
    bool drawTop;  // the random source answers the top of its range, else its bottom
    int expected;
  };
  // Example: with five cups, first 3 and last pair 0 and 3, cup 0 drops out, 1, 2 and 4 remain,
  // and the lowest draw gives 1. With two cups the rule cannot hold, so the same pair is expected
  // again.
  const std::vector<Case> cases = {
      {2, 0, 0, 0, true, 1},  {2, 1, 0, 1, false, 0},  // two cups: the other one
      {3, 0, 0, 0, true, 1},  {3, 0, 0, 0, false, 1},  // three: the first of two candidates
      {3, 1, 1, 0, true, 2},  {3, 2, 0, 2, false, 1},  // the last pair is not swapped again at once
      {5, 1, 0, 0, false, 0}, {5, 1, 0, 0, true, 2},   // candidates 0 2 3 4: only 0 and 2 are drawn
      {5, 1, 1, 0, false, 2}, {5, 3, 0, 3, false, 1},  // the last pair's other cup is left out
      {5, 4, 2, 4, true, 0},                           // three candidates: only the first is drawn
  };
  Load(5, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cups << " cups, first " << c.first);
    // The list is shortened to the size of the case, so the full one is kept and put back for the
    // next case, which may need all five cups.
    std::vector<engine::Handle<Cup>> all = game46->cups;
    game46->cups.resize(static_cast<std::size_t>(c.cups));
    game46->last_cup = c.last;
    game46->last_cup2 = c.last2;
    std::vector<std::pair<int, int>> asked;
    game46->randomRange = [&](int min, int max) {
      asked.emplace_back(min, max);
      // The upper bound is exclusive, so the top answer is max - 1; the outer max keeps an empty
      // range from answering below min.
      return c.drawTop ? std::max(min, max - 1) : min;
    };
    EXPECT_EQ(game46->RandomSecondCup(c.first), c.expected);
    for (const auto& [min, max] : asked) EXPECT_EQ(min, 0);
    game46->cups = all;
  }
}

TEST_F(Template46Test, AHalfCircleLastsOneSecondAtSpeedNineAndEndsExactly) {
  Load(2, 0, 0);
  for (const float speed : {9.0f, 18.0f}) {
    SCOPED_TRACE(speed);
    Cup& cup = CupAt(0);
    cup.playObj->m_position = Vector3(-1.5f, 0, 0);
    cup.SetVariables(1.5f, 0, 0, 0, 1.5f, speed, 180);
    int frames = 0;
    while (cup.state != Cup::STAT_SNAPPED && frames < 200) {
      // Called directly with no Step between, so each call stands for one frame and the count
      // measures the duration.
      cup.GoToWithCircle(-1);
      ++frames;
      // After 30 calls, speed 9 has covered 90 degrees and is at the top, at y 1.5; speed 18 has
      // covered all 180 and is back at y 0.
      if (frames == 30) {
        EXPECT_NEAR(cup.playObj->m_position.y, speed == 9 ? 1.5f : 0, 0.08f) << "over the top";
      }
    }
    // Speed times 20 is degrees per second: 9 gives 180 and so 60 frames, 18 gives 360 and so 30.
    const int expected = static_cast<int>(180 / (speed * 20) * 60);  // 60 frames a second
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 1);
    // Exact equality on purpose: an end point left to accumulated angles could miss it by a
    // rounding error, and later swaps would start from there.
    EXPECT_EQ(cup.playObj->m_position.x, 1.5f);
    EXPECT_EQ(cup.playObj->m_position.y, 0.0f);
    // The loop above stops on STAT_SNAPPED, so the cup leaves that state before the second speed
    // is tried.
    cup.state = Cup::STAT_CUP_IDLE;
  }
}

TEST_F(Template46Test, ACupLiftsByTheTargetsHeightPlusThreeAtASpeedOfTheCupSpeed) {
  Load(3, 2, 0);
  Step();
  // The target's height of -1.5 plus 3 gives 1.5, and the scene's cup_speed of 9 gives 0.09.
  EXPECT_FLOAT_EQ(Cup::LIFT_HEIGHT, 1.5f);
  EXPECT_FLOAT_EQ(Cup::LIFT_SPEED, 0.09f);
  Cup& cup = CupAt(1);
  cup.start_y = kCupY;
  cup.Lift();
  Step();  // the move starts
  Step();  // and makes its first step
  // A straight move goes by the square root of time over distance / speed / 5 seconds.
  const float first = 1.5f * std::sqrt((1.0f / 60) / (1.5f / 0.09f / 5));
  // The formula's time is 1.5 / 0.09 / 5, about 3.33 seconds, so one frame gives 1.5 times the
  // root of 0.005, about 0.106.
  EXPECT_NEAR(Logical(1).y, first, 1e-4);
  float top = 0;
  int frames = 0;
  // LIFT_NONE returns only after the cup has gone up and come down, so the peak has to be
  // collected along the way.
  while (cup.lift_state != Cup::LIFT_NONE && frames < 400) {
    Step();
    top = std::max(top, Logical(1).y);
    ++frames;
  }
  EXPECT_GE(top, 1.5f - 0.01f);
  EXPECT_LE(top, 1.5f + 1e-4);
  EXPECT_EQ(Logical(1).y, kCupY) << "set down exactly";
  EXPECT_EQ(cup.state, Cup::STAT_CUP_SHUFFLE);
  EXPECT_LT(frames, 120);
}

TEST_F(Template46Test, ARightChoicePaysOnceAndEndsTheScene) {
  Load(3, 1, 1);
  game46->randomRange = [](int min, int) { return min; };
  ASSERT_TRUE(RunTo(Template46::STAT_TARGET_HIDDEN));
  auto* coins = Vantor::CoinSystem::instance.get();
  // Coins are compared with the amount before the tap, so a starting balance does not matter.
  const int before = coins->Coins();
  Tap(Logical(game46->correct_cup_numb));
  EXPECT_EQ(game46->shuffle_state, Template46::STAT_LEVEL_END);
  EXPECT_EQ(coins->Coins(), before + 7);
  EXPECT_EQ(Vantor::LevelUpSystem::instance->experience, 4);
  EXPECT_EQ(CupAt(game46->correct_cup_numb).lift_state, Cup::LIFT_UP);
  // Read after the tap's two frames, when the cup is already in LIFT_UP, so the check below asks
  // for a further 0.5 of height.
  const float rest = Logical(game46->correct_cup_numb).y;
  Step(10);
  EXPECT_GT(Logical(game46->correct_cup_numb).y, rest + 0.5f) << "lifts to show the target";
  EXPECT_TRUE(engine::Object::Find("target")->GetComponent<engine::SpriteRenderer>()->enabled()) << "shown";
  for (int i = 0; i < 120 && game46->state != Template::STAT_COMPLETED; ++i) Step();
  EXPECT_EQ(game46->state, Template::STAT_COMPLETED) << "the end sequence has run";
  // Asked again after the whole end sequence, where a second payment would show.
  EXPECT_EQ(coins->Coins(), before + 7) << "paid once";
}

TEST_F(Template46Test, AWrongChoiceFreezesAndStartsTheSceneAgainAfterOneSecond) {
  Load(3, 1, 1);
  game46->randomRange = [](int min, int) { return min; };
  ASSERT_TRUE(RunTo(Template46::STAT_TARGET_HIDDEN));
  // Picks an outer cup that is not the right one, wherever the swaps have taken it.
  const int wrong = game46->correct_cup_numb == 0 ? 2 : 0;
  const int before = Vantor::CoinSystem::instance->Coins();
  Finger(Logical(wrong), true);
  Step();
  EXPECT_EQ(game46->state, Template::STAT_FREEZE);
  EXPECT_EQ(game46->touched_cup, wrong);
  EXPECT_TRUE(game46->choice_made);
  Finger(Logical(wrong), false);
  // The reload destroys this game, so a handle is kept that turns false then; the raw game46 must
  // not be used after that.
  const auto frozen = game46->HandleAs<Template46>();
  Step(58);  // 59 frames: just under a second
  EXPECT_TRUE(frozen) << "still the same scene";
  Step(3);
  EXPECT_FALSE(frozen) << "loaded again";
  // The restarted scene has a new game object, which has to be looked up again.
  auto* again = engine->FindComponentOfType<Template46>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine->scenes().activeScene().name(), "Cups");
  Step();
  EXPECT_EQ(again->state, Template::STAT_ENABLED);
  EXPECT_TRUE(again->shuffle_state == Template46::STAT_LEVEL_STARTED ||
              again->shuffle_state == Template46::STAT_SHUFLING)
      << "a new game: " << again->shuffle_state;
  EXPECT_EQ(Vantor::CoinSystem::instance->Coins(), before) << "nothing paid";
}

TEST_F(Template46Test, APressCountsOnlyWithOneFingerOnTheScreen) {
  Load(3, 1, 0);
  ASSERT_TRUE(RunTo(Template46::STAT_TARGET_HIDDEN));
  engine->input().multiTouchEnabled = true;
  game46->state = Template::STAT_PAUSED;  // the choice itself is not wanted here
  Cup& cup = CupAt(0);
  Finger(Logical(0), true);
  engine->input().SetPointer(1, 10, 10, true);
  Step();
  EXPECT_FALSE(cup.cup_touched) << "two fingers";
  // Both fingers leave and a frame passes, so the next touch is a fresh press by a single finger.
  Finger(Logical(0), false);
  engine->input().SetPointer(1, 10, 10, false);
  Step();
  Finger(Logical(0), true);
  Step();
  EXPECT_TRUE(cup.cup_touched);
  EXPECT_FALSE(cup.firstClick);
}

// After a wrong cup has come down, shuffle_on_wrong reveals the right cup and shuffles again; without
// it the wrong choice is just cleared. (The freeze is lifted by hand: it would start the scene again.)
TEST_F(Template46Test, ShuffleOnWrongRevealsTheRightCupAndShufflesAgain) {
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again ? "shuffle_on_wrong" : "without");
    Load(3, 1, 1,
         std::string(R"(, "how_many_times_shuffle_if_fail": 2, "shuffle_on_wrong": )") + (again ? "true" : "false"));
    game46->randomRange = [](int min, int) { return min; };
    ASSERT_TRUE(RunTo(Template46::STAT_TARGET_HIDDEN));
    const int wrong = game46->correct_cup_numb == 0 ? 2 : 0;
    Tap(Logical(wrong));
    ASSERT_EQ(game46->state, Template::STAT_FREEZE);
    // Stops the pending restart, which would otherwise replace the scene while the wrong cup is
    // still coming down.
    game46->StopAllRoutines();
    game46->state = Template::STAT_ENABLED;
    Cup& right = CupAt(game46->correct_cup_numb);
    bool revealed = false;
    for (int i = 0; i < 400 && game46->shuffle_state == Template46::STAT_TARGET_HIDDEN; ++i) {
      Step();
      // The lift is over before the loop ends, so it is remembered from any frame in which it was
      // seen.
      revealed |= right.lift_state != Cup::LIFT_NONE;
      // Without a new shuffle the phase never changes, so this case ends once the wrong cup is
      // down and the choice is cleared.
      if (!again && CupAt(wrong).state == Cup::STAT_CUP_SHUFFLE && !game46->choice_made) break;
    }
    EXPECT_EQ(revealed, again);
    if (again) {
      EXPECT_EQ(game46->selected_cup, game46->correct_cup_numb);
      EXPECT_TRUE(RunTo(Template46::STAT_SHUFLING, 5));
      // The count is set to 2 after the failure and drops by one as a swap begins.
      EXPECT_EQ(game46->how_many_times_shuffle, 1) << "the swaps after a failure, one begun";
    } else {
      EXPECT_EQ(game46->shuffle_state, Template46::STAT_TARGET_HIDDEN);
      EXPECT_FALSE(game46->choice_made);
    }
  }
}

TEST_F(Template46Test, TheEndWaitsForAnimationsButThoseOfStartIdleAndInteractive) {
  Load(2, 0, 0);
  Step();
  struct Case {
    Event slot;
    float repeat;
    bool ended;
  };
  const std::vector<Case> cases = {
      {Event::START, 1, true},  {Event::IDLE, 1, true}, {Event::INTERACTIVE, 1, true},
      {Event::CLICK, 1, false}, {Event::END, 1, false}, {Event::CORRECT, 0, true},  // endless: not waited for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    auto o = engine::Object::Create("prop");
    o->AddComponent<PlayObj>();
    Animate(*o, c.slot, 1, c.repeat).StartPlayback(true);
    // No frame runs between starting the animation and asking, so none can have ended by itself;
    // only its slot and repeat count decide.
    EXPECT_EQ(game46->SoundsAndAnimationsEndedIn(), c.ended);
    o->SetActive(false);
    EXPECT_TRUE(game46->SoundsAndAnimationsEndedIn()) << "inactive objects are not waited for";
    // Removed at once, so that this prop cannot affect the next case.
    engine::RemoveImmediate(o.get());
  }
  auto* source = engine::Object::Create("voice")->AddComponent<engine::AudioSource>();
  Vantor::AudioPlayer::PlayAudioClip(engine::AudioClip::Create("cheer", 1), source, 1, true, false);
  EXPECT_FALSE(game46->SoundsAndAnimationsEndedIn()) << "a sound with an end check";
}

// The cups' animations move their transforms: the swap ends on their logical positions.
TEST_F(Template46Test, ASwapEndsWithCupsWhoseAnimationsMoveThem) {
  Load(3, 1, 1);
  for (int i = 0; i < 3; ++i) {
    // The repeat of 0 keeps the animation going through the whole swap, shifting the transform
    // away from the logical position.
    Animate(CupAt(i).object(), Event::IDLE, 0.7f, 0, Vector2(0, 0.3f));
    CupAt(i).object().GetComponent<Controller>()->PlayAnimationSlot(Event::IDLE);
  }
  game46->randomRange = [](int min, int) { return min; };
  ASSERT_TRUE(RunTo(Template46::STAT_SHUFLING, 10));
  // Cups and their starting places are noted as the swap begins, to compare with where each one
  // ends.
  const int a = game46->random_cup, b = game46->random_cup2;
  const float ax = game46->first_cup_x, bx = game46->second_cup_x;
  EXPECT_TRUE(RunTo(Template46::STAT_TARGET_HIDDEN, 200));
  EXPECT_EQ(Logical(a).x, bx);
  EXPECT_EQ(Logical(b).x, ax);
  // Shows that the animation really was displacing the cup; otherwise the exact checks above would
  // prove nothing about it.
  EXPECT_NE(CupAt(a).transform().position().y, Logical(a).y) << "the animation moves the cup";
}

}  // namespace
