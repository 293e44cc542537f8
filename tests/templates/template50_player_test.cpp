/*
 * Covers the player that changes lanes: which lane a pointer selects, how the move runs, what hits
 * do to coins and lives, how the last lost life restarts the scene, and how a press on the home
 * button holds input back. Tests set up the runner, the player and any lives or data objects, step
 * a frame so that they start, and only then bring copies into play with InPlay. Touch delivers a
 * hit directly, while the final test leaves it to the engine's contacts. The lives left are a
 * static count on Player; the list of life objects belongs to the player itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "event_log.h"
#include "framework/scene_fade_overlay.h"
#include "lane_fixture.h"

using engine::Vector3;
using Vantor::PlayObj;

namespace {

class Template50PlayerTest : public LaneTest {
 protected:
  // A copy of the data object in play, past its first frame.
  Road& InPlay(Runner& t, Road& data) {
    Road& copy = Spawn(t, data);
    Step();
    return copy;
  }
  // The swipe clip of one case may still be playing in the next, where Playing would count it
  // again.
  void StopAllSounds() {
    for (auto* source : engine->FindComponentsOfType<engine::AudioSource>()) source->Stop();
  }
};

TEST_F(Template50PlayerTest, TheNearestLaneWinsATieGoesToTheLowerLaneAndTheCurrentLaneDoesNothing) {
  engine->screen().width = 1000;
  engine->screen().height = 1000;  // lanes at 162.5, 487.5 and 812.5 pixels, 100 pixels a unit
  struct Case {
    float pointer;
    int lane;
  };
  // 325 and 650 lie midway between two lanes and go to the lower one. A pointer far off the screen
  // gives lane 0 on either side, so 20000 does not select lane 2 although that is the nearest.
  const std::vector<Case> cases = {
      {162.5f, 0}, {325, 0}, {650, 1}, {812.5f, 2}, {487.5f, 1}, {20000, 0}, {-20000, 0}, {999, 2},
  };
  MakeRunner();
  // Lane 1 is at pixel 487.5, which is (487.5 − 500) / 100 = −0.125 units, so the player starts
  // exactly on its lane.
  Player& p = MakePlayer("player", true, Vector3(-0.125f, -4, 0), 1);
  p.swipeSound = std::make_shared<PlayObj::ApixSound>();
  auto swipe = engine::AudioClip::Create("swipe", 5);
  p.swipeSound->audioClip = swipe;
  Step();
  ASSERT_EQ(p.lineNum, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // The move of the last case must be over before the player is put back, or it would go on
    // carrying it away. Lane number and position are both reset, as the choice is made against
    // lineNum.
    ASSERT_TRUE(StepUntil([&] { return !p.moving(); }, 60));
    p.lineNum = 1;
    p.GetComponent<PlayObj>()->SetPosition(Vector3(-0.125f, -4, 0));
    StopAllSounds();
    p.MoveToClosestLine(c.pointer);
    EXPECT_EQ(p.lineNum, c.lane);
    EXPECT_EQ(p.moving(), c.lane != 1);
    EXPECT_EQ(Playing(swipe), c.lane != 1 ? 1 : 0);
  }
}

TEST_F(Template50PlayerTest, ALaneMoveRunsAtEightTimesTheMovementSpeedAndEndsOnTheLane) {
  engine->screen().width = 1000;
  engine->screen().height = 1000;
  MakeRunner();
  Player& p = MakePlayer("player", true, Vector3(-0.125f, -4, 0), 1);
  auto* obj = p.GetComponent<PlayObj>();
  Step();
  // The pointer held over lane 0 (world x −3.375) starts the move in the next frame.
  Finger(Vector3(-3.4f, 0, 0), true);
  Step();
  ASSERT_EQ(p.lineNum, 0);
  Step(6);
  // Seven frames have moved the player, the one that saw the pointer and six more: 7 × 8 / 60 =
  // 0.933 units.
  EXPECT_NEAR(obj->position().x, -0.125f - 7 * 8 * kDt, 1e-3) << "8 units a second, the first step at once";
  // The 2.32 units left take 18 more frames at 8 units a second.
  ASSERT_TRUE(StepUntil([&] { return !p.moving(); }, 30));
  EXPECT_NEAR(obj->position().x, -3.375f, 1e-4);
  EXPECT_NEAR(obj->position().y, -4, 1e-4);
  EXPECT_NEAR(p.transform().position().x, -3.375f, 1e-4);
}

TEST_F(Template50PlayerTest, HitsPayTakeAndGiveBackLivesInDepthOrderAndTheLastOneFails) {
  Runner& t = MakeRunner();
  Player& p = MakePlayer("player", true, Vector3(6, -4.5f, 0));
  // The lives are made from the lowest z to the greatest, the reverse of the order expected in
  // livesList. They are lost from the end of that list: front, then middle, then back.
  engine::Object& front = Life("front", 1);
  engine::Object& middle = Life("middle", 2);
  engine::Object& back = Life("back", 3);
  Slot(*back.GetComponent<PlayObj>(), Event::END, 0.5f);
  Road& coin = Data(t, "coin", true, 9);
  Road& heart = Data(t, "heart", true, 50);
  Road& rock = Data(t, "rock", false, 3);
  Step();
  ASSERT_EQ(Player::livesLeft, 3);
  ASSERT_EQ(p.livesList.size(), 3u);
  EXPECT_EQ(p.livesList[0].get(), &back) << "the greatest z first";
  EXPECT_EQ(p.livesList[2].get(), &front);
  // The heart has this same id, so hitting it gives a life back on top of the coins, whereas the
  // coin with id 9 only pays.
  EXPECT_EQ(p.liveImgID, 50);
  EventLog& log = EventLog::On(*p.GetComponent<PlayObj>());

  struct Case {
    const char* what;
    Road* data;
    int coins, lives;
    bool frontShown, middleShown;
    int wrongs;  // WRONG raised on the player so far
  };
  // The rows build on each other, so their order matters. Each correct object adds 5 coins, a
  // heart at three lives adds no fourth, and each rock takes one life and raises WRONG once.
  const std::vector<Case> cases = {
      {"coin", &coin, 5, 3, true, true, 0},
      {"a heart at full lives", &heart, 10, 3, true, true, 0},
      {"a rock hides the front life", &rock, 10, 2, false, true, 1},
      {"a heart brings it back", &heart, 15, 3, true, true, 1},
      {"rock", &rock, 15, 2, false, true, 2},
      {"rock", &rock, 15, 1, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road& copy = InPlay(t, *c.data);
    // Read before the hit, since this is where the coins have to start from.
    const Vector3 at = copy.GetComponent<PlayObj>()->position();
    Touch(p, copy);
    EXPECT_EQ(copy.state, Road::GameState::FADE_OUT);
    EXPECT_EQ(coins->Coins(), c.coins);
    EXPECT_EQ(Player::livesLeft, c.lives);
    EXPECT_EQ(front.activeSelf(), c.frontShown);
    EXPECT_EQ(middle.activeSelf(), c.middleShown);
    EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), Event::WRONG), c.wrongs);
    if (c.data->correctObject) {
      ASSERT_FALSE(CoinStarts().empty());
      EXPECT_NEAR(CoinStarts().back().x, at.x, 1e-3) << "the coins fly from the object";
    } else {
      EXPECT_TRUE(p.shakeParticle->m_playing);
    }
    Touch(p, copy);
    EXPECT_EQ(coins->Coins(), c.coins) << "an object that is no longer active is not hit again";
    EXPECT_EQ(Player::livesLeft, c.lives);
  }
  // Three correct objects at 2 points each; the rocks gave none.
  EXPECT_EQ(levels->experience, 6);

  // The last life: its end animation plays, the player fails and the scene restarts in 0.5 s.
  Touch(p, InPlay(t, rock));
  EXPECT_EQ(Player::livesLeft, 0);
  EXPECT_EQ(p.state, Player::GameState::STAT_FAILED);
  EXPECT_TRUE(back.GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>()->HasPlayingSlot(Event::END,
                                                                                                             false));
  // Front and middle were hidden as soon as they were lost, but the last life stays active so that
  // its end animation can be seen.
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(p.IsInvoking("RestartScene"));
  Touch(p, InPlay(t, rock));
  EXPECT_EQ(Player::livesLeft, 0) << "a failed player loses nothing more";
}

TEST_F(Template50PlayerTest, TheLastLifeLostReloadsTheSceneOnceHalfASecondLater) {
  WriteScene("lane", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
                         "components": [{"type": "Camera", "orthographicSize": 5}]}])");
  engine->scenes().LoadScene("lane");
  // The load brought in a camera of its own, so the fixture's pointer is set to that one.
  camera = engine::Camera::main();
  int loads = 0;
  Vantor::SceneFadeOverlay* overlay = nullptr;
  // Added after the first load, so the counter sees reloads only.
  engine->scenes().AddSceneLoadedListener(
      [&](engine::Scene& scene, engine::LoadSceneMode) { loads += scene.name() == "lane"; });
  // A game manager that stays across loads, with its fade overlay.
  auto managerObject = engine::Object::Create("GameManager");
  // Kept inactive until the mask and its overlay hang below it, so the manager finds them when it
  // wakes.
  managerObject->SetActive(false);
  auto mask = engine::Object::Create("mask", managerObject.get());
  mask->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.1f);
  overlay = mask->AddComponent<Vantor::SceneFadeOverlay>();
  managerObject->AddComponent<Vantor::GameManager>();
  managerObject->SetActive(true);
  Runner& t = MakeRunner();
  Player& p = MakePlayer("player", true, Vector3(6, -4.5f, 0));
  Life("only", 1);
  Road& rock = Data(t, "rock", false, 3);
  Step();
  Touch(p, InPlay(t, rock));
  ASSERT_EQ(p.state, Player::GameState::STAT_FAILED);
  EXPECT_EQ(overlay->mode(), Vantor::SceneFadeOverlay::Mode::IN);
  Touch(p, InPlay(t, rock));
  // Half a second is 30 frames. The InPlay after the failure stepped one and these are 28 more, so
  // the restart is still a frame away.
  Step(28);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(overlay->mode(), Vantor::SceneFadeOverlay::Mode::IN) << "faded in until the restart";
  ASSERT_TRUE(StepUntil([&] { return loads > 0; }, 4));
  EXPECT_EQ(overlay->mode(), Vantor::SceneFadeOverlay::Mode::OUT) << "and fades out over the new scene";
  // Twice the delay again: a second restart set off by the second rock would have shown up as
  // another load.
  Step(60);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine::Object::Find("player"), nullptr);
}

TEST_F(Template50PlayerTest, WithoutLiveObjectsWrongHitsCostNothing) {
  Runner& t = MakeRunner();
  Player& p = MakePlayer("player", true, Vector3(6, -4.5f, 0));
  Road& rock = Data(t, "rock", false, 3);
  Road& plain = Data(t, "plain", true, 0);  // the imgID of no life
  Step();
  for (int i = 0; i < 3; ++i) Touch(p, InPlay(t, rock));
  Touch(p, InPlay(t, plain));
  EXPECT_TRUE(p.livesList.empty());
  // No lives left is not a failure in itself: with an empty livesList the player stays ACTIVE and
  // no restart is scheduled.
  EXPECT_EQ(Player::livesLeft, 0) << "the life the plain object adds is taken straight back";
  EXPECT_EQ(p.state, Player::GameState::ACTIVE);
  EXPECT_FALSE(p.IsInvoking("RestartScene"));
}

TEST_F(Template50PlayerTest, APressOnTheHomeButtonFreezesInputAndTheFireTimerUntilTheNextPress) {
  MakeRunner();
  PlayObj& home = Obj("btn_home", Vector3(-5, 4, 0));
  Player& p = MakePlayer("player", true, Vector3(0, -4, 0));
  auto model = engine::Object::Create("bullet");
  p.bullet = model->AddComponent<Bullet>()->HandleAs<Bullet>();
  Step();
  p.fireTimer = 1;
  Finger(home.transform().position(), true);
  Step();
  EXPECT_TRUE(p.touchingHomeBtn);
  // Still held, the finger slides over lane 2.
  MoveFinger(home.transform().position(), Vector3(5, -4, 0), 5);
  // Six frames have passed with the finger down, yet neither the lane nor the timer has changed.
  EXPECT_EQ(p.lineNum, 1);
  EXPECT_FLOAT_EQ(p.fireTimer, 1);
  Finger(Vector3(5, -4, 0), false);
  Step();
  Finger(Vector3(5, -4, 0), true);
  Step();
  EXPECT_FALSE(p.touchingHomeBtn);
  EXPECT_EQ(p.lineNum, 2);
  // The timer loses 2 × kDt a frame, so only one of the last two frames counted: the release still
  // belongs to the frozen time, and the new press ends it.
  EXPECT_FLOAT_EQ(p.fireTimer, 1 - 2 * kDt);
}

TEST_F(Template50PlayerTest, APlayerOnARowMeetsTheObjectsOfThatRowThroughTheEnginesContacts) {
  Runner& t = MakeRunner();
  Road& coin = Data(t, "coin", true, 9, 180, 300);  // 30 units a second, leftward
  Player& p = MakePlayer("player", true, Vector3(0, 0, 0), 10, Player::NavigationType::UP_AND_DOWN);
  Step();
  EXPECT_FALSE(p.horizontal);
  Road& copy = InPlay(t, coin);
  // The player stands on the copy's row, as a lane move would put it.
  const float row = Screen(copy.startPosition).y;
  EXPECT_TRUE(std::any_of(p.linePos.begin(), p.linePos.end(), [&](float y) { return std::abs(y - row) < 0.01f; }));
  p.GetComponent<PlayObj>()->SetPosition(Vector3(0, copy.startPosition.y, 0));
  // The coin moves half a unit a frame and reaches the player after about 15 frames. It would also
  // stop being ACTIVE by running off the screen, so the coins checked next tell a hit from a miss.
  ASSERT_TRUE(StepUntil([&] { return copy.state != Road::GameState::ACTIVE; }, 60));
  EXPECT_EQ(coins->Coins(), 5) << "hit, not gone past";
  EXPECT_EQ(levels->experience, 2);
}

}  // namespace
