/*
 * Plays a side-scrolling player through simulated frames and touches and checks its jumps, its
 * hold-to-climb mode, its restarts and its lives. Each test makes the runner, then the player, and
 * runs a frame before it gives input. From then on it alternates touches or direct calls with
 * steps and reads speed, position and counters straight from the player. Tests that count reloads
 * load their own scene before they make the runner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "event_log.h"
#include "framework/scene_fade_overlay.h"
#include "side_fixture.h"

using engine::Vector3;

namespace {

class Template26PlayerTest : public SideTest {
 protected:
  static constexpr float kPi = std::numbers::pi_v<float>;
  float Rotation(const Player& p) const { return p.playObj->eulerAngles().z; }
  float Y(const Player& p) const { return p.playObj->position().y; }
  void Hold(bool down) {
    Finger(Vector3(4, -3, 0), down);
    Step();
  }

  // A scene of its own, so that a restart can be counted; returns the count of its loads.
  int* CountedScene() {
    WriteScene("side", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
                           "components": [{"type": "Camera", "orthographicSize": 5}]}])");
    engine->scenes().LoadScene("side");
    Step();
    camera = engine::Camera::main();
    // Added after the first load has had its frame, so the count starts at 0 and rises with later
    // loads. The comparison adds 0 or 1, which leaves scenes of another name uncounted.
    engine->scenes().AddSceneLoadedListener(
        [this](engine::Scene& scene, engine::LoadSceneMode) { loads_ += scene.name() == "side"; });
    return &loads_;
  }

 private:
  int loads_ = 0;
};

TEST_F(Template26PlayerTest, ATapJumpsAtTwoTenthsOfGravityAndTheFallDecaysTowardTheGround) {
  MakeRunner();
  Player& p = MakePlayer();
  p.jumpSpeed = 30;
  Step();
  EXPECT_FLOAT_EQ(p.minY, -2);
  EXPECT_FALSE(p.controlStarted);
  Step(5);
  EXPECT_EQ(p.speed.y, 0) << "nothing falls before the first tap";
  TapScreen();
  EXPECT_FLOAT_EQ(p.initialGravity, 10);
  // A tap sets the speed to gravity times 0.2, here 50 × 0.2 = 10; initialGravity holds the same
  // value and later scales the pull.
  EXPECT_FLOAT_EQ(p.speed.y, 10);
  EXPECT_EQ(p.jumpCount, 1);
  Step();
  // dt × gravity × (|speed| + jumpSpeed / 10) / (initialGravity + jumpSpeed / 10)
  EXPECT_NEAR(p.speed.y, 10 - kDt * 50 * (10 + 3) / (10 + 3), 1e-4);
  // The frame moves the player by the speed it had before the pull: 10 × kDt, though the speed has
  // by then dropped to about 9.17.
  EXPECT_NEAR(Y(p), -2 + 10 * kDt, 1e-4);
  ASSERT_TRUE(StepUntil([&] { return p.jumpCount == 0; }, 300)) << "it lands";
  EXPECT_FLOAT_EQ(Y(p), -2);
  EXPECT_EQ(Rotation(p), 0);
  Step(30);
  EXPECT_FLOAT_EQ(Y(p), -2) << "and stays on the ground";
  EXPECT_EQ(p.jumpCount, 0);
}

TEST_F(Template26PlayerTest, WithAGroundAThirdTapInTheAirIsIgnoredWithoutOneEveryTapJumps) {
  for (bool ground : {true, false}) {
    SCOPED_TRACE(ground);
    MakeRunner();
    Player& p = MakePlayer(false, ground);
    Step();
    TapScreen();
    TapScreen();
    EXPECT_FLOAT_EQ(p.speed.y, 10) << "the second tap jumps";
    // Three frames of pull bring the speed below 10, so a tap that jumps (back to exactly 10) can
    // be told from one that is ignored.
    Step(3);
    TapScreen();
    if (ground) {
      EXPECT_LT(p.speed.y, 10) << "a third tap before landing does nothing";
      EXPECT_EQ(p.jumpCount, 2);
    } else {
      EXPECT_FLOAT_EQ(p.speed.y, 10);
      EXPECT_EQ(p.jumpCount, 0);
    }
    engine::RemoveImmediate(&p.object());
    engine::RemoveImmediate(camera->object().GetComponent<Runner>());
  }
}

TEST_F(Template26PlayerTest, ThePlayerTiltsWithItsVerticalSpeedInTheAirAndTheSpeedIsClamped) {
  MakeRunner();
  Player& p = MakePlayer();
  p.enableRotation = true;
  Step();
  TapScreen();
  Step();
  // The speed limit is also the scale of the tilt: 5 × 50 / 10 = 25, so a speed of 10 tilts by 5 ×
  // sin(0.4π), about 4.8 degrees.
  const float bound = 5 * 50 / 10.0f;
  EXPECT_NEAR(Rotation(p), 5 * std::sin(10 * kPi / bound), 1e-3) << "by the speed it moved with";
  EXPECT_GT(Rotation(p), 0);
  for (float pushed : {100.0f, -100.0f}) {
    p.speed.y = pushed;
    p.UpdatePlayerPosition();
    EXPECT_FLOAT_EQ(p.speed.y, pushed > 0 ? bound : -bound);
  }
}

TEST_F(Template26PlayerTest, HoldModeClimbsWhileHeldWithinThirtyDegreesAndSinksOnRelease) {
  MakeRunner();
  Player& p = MakePlayer(true, false, Vector3(-3, -1, 0));
  p.enableRotation = true;
  // Five seconds outlast the 41 held frames, so silence after the release comes from the pause and
  // not from the end of the clip.
  p.jumpSound->audioClip = engine::AudioClip::Create("whoosh", 5);
  Step(5);
  EXPECT_EQ(Y(p), -1) << "nothing moves before the first input";
  EXPECT_EQ(p.speed.y, 0);
  Hold(true);
  const float step = 50 * 21 * kDt / 100;
  EXPECT_NEAR(p.speed.y, step, 1e-5);
  EXPECT_NEAR(Rotation(p), 50 * 1.4f * kDt, 1e-4);
  EXPECT_EQ(Playing(p.jumpSound->audioClip), 1);
  // Each held frame adds 50 × 1.4 / 60, about 1.17 degrees. The last step may overshoot: the 26th
  // frame ends at about 30.3 and later ones add nothing. Without the limit 41 frames would reach
  // about 48.
  for (int i = 0; i < 40; ++i) Hold(true);
  EXPECT_GE(Rotation(p), 30);
  EXPECT_LT(Rotation(p), 30 + 50 * 1.4f * kDt + 1e-3) << "it stops tilting past 30";
  EXPECT_GT(Y(p), -1);
  Hold(false);
  EXPECT_NEAR(p.speed.y, -step, 1e-5) << "a climb becomes a sink at once";
  EXPECT_EQ(Playing(p.jumpSound->audioClip), 0) << "the jump sound pauses";
  for (int i = 0; i < 80; ++i) Hold(false);
  EXPECT_LE(Rotation(p), -30);
  EXPECT_GT(Rotation(p), -30 - 50 * 1.4f * kDt - 1e-3);
}

TEST_F(Template26PlayerTest, HoldModeStopsClimbingAtTheUpperLimit) {
  MakeRunner();
  Player& p = MakePlayer(true, false, Vector3(-3, -1, 0));
  Step();
  for (int i = 0; i < 600; ++i) Hold(true);
  EXPECT_TRUE(p.IsOutOfScreen(p.pos, 1));
  EXPECT_EQ(p.speed.y, 0);
  // Screen y − 100 × the collider's height above half the screen's height.
  EXPECT_LT(Screen(p.playObj->position()).y - 50, 384 + 20);
}

TEST_F(Template26PlayerTest, FallingOutOfTheScreenReloadsTheSceneOnce) {
  int* loads = CountedScene();
  MakeRunner();
  Player& p = MakePlayer(false, false);
  p.jumpSpeed = 30;  // without it the fall's pull fades with the speed
  Step();
  TapScreen();
  ASSERT_TRUE(StepUntil([&] { return *loads > 0; }, 300));
  EXPECT_EQ(*loads, 1);
  Step(60);
  EXPECT_EQ(*loads, 1);
  // The reload destroyed the player's object with the old scene, so p no longer refers to a live
  // player and must not be read here.
  EXPECT_EQ(engine::Object::Find("player"), nullptr);
  (void)p;
}

TEST_F(Template26PlayerTest, RestartAsksForOneReloadAVisitHoweverOftenItIsCalled) {
  int* loads = CountedScene();
  MakeRunner();
  Player& p = MakePlayer();
  Step();
  p.RestartScene();
  p.RestartScene();
  Step();
  EXPECT_EQ(*loads, 1);
}

TEST_F(Template26PlayerTest, HitsPayEvenWrongObjectsAndTheLivesFollowThem) {
  Runner& t = MakeRunner();
  Player& p = MakePlayer();
  engine::Object& back = Life("back", 3);
  engine::Object& middle = Life("middle", 2);
  engine::Object& front = Life("front", 1);
  Road& rock = Data(t, "rock", false, 3);
  Road& heart = Data(t, "heart", true, 50);  // looks like a life
  Road& fruit = Data(t, "fruit", true, 4);
  EventLog& log = EventLog::On(*p.GetComponent<Vantor::PlayObj>());
  Step();
  ASSERT_EQ(p.livesList.size(), 3u);
  EXPECT_EQ(p.livesList.front().get(), &back) << "greatest z first";
  EXPECT_EQ(p.liveImgID, 50);

  // Coins and lives carry over from row to row, so the order of the rows matters. Lives go from 3
  // to 2 for the rock, to 3 for the heart, stay at 3 as the list has three entries, then 2, 1, and
  // 1 again since the fruit's picture number 4 is not liveImgID. The sprites hide from the
  // smallest z up: front, then middle.
  struct Case {
    Road* data;
    int coins, lives;
    bool middleShown, frontShown;
  };
  for (const Case& c :
       {Case{&rock, 5, 2, true, false}, Case{&heart, 10, 3, true, true}, Case{&heart, 15, 3, true, true},
        Case{&rock, 20, 2, true, false}, Case{&rock, 25, 1, false, false}, Case{&fruit, 30, 1, false, false}}) {
    SCOPED_TRACE(c.coins);
    Road& copy = InPlay(t, *c.data);
    Touch(p, copy);
    EXPECT_EQ(coins->Coins(), c.coins) << "wrong objects pay as well";
    EXPECT_EQ(p.livesLeft, c.lives) << "a life is given back up to the list's size";
    EXPECT_EQ(middle.GetComponent<engine::SpriteRenderer>()->enabled(), c.middleShown);
    EXPECT_EQ(front.GetComponent<engine::SpriteRenderer>()->enabled(), c.frontShown);
    EXPECT_TRUE(copy.collected);
    EXPECT_EQ(copy.state, Road::STAT_DISAPPEARING);
    Touch(p, copy);
    EXPECT_EQ(coins->Coins(), c.coins) << "a collected object is not hit again";
  }
  EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), Event::WRONG), 3);
  EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), Event::CORRECT), 3);
  EXPECT_TRUE(p.shakeParticle->m_playing);

  // Six touches left one life, so this rock takes the last one. The restart is then pending, not
  // yet done, which lets the next touch reach a player that has already failed.
  Touch(p, InPlay(t, rock));
  EXPECT_EQ(p.state, Player::STAT_FAILED);
  EXPECT_FALSE(back.GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(p.IsInvoking("RestartScene"));
  Touch(p, InPlay(t, rock));
  EXPECT_EQ(p.livesLeft, 0) << "a failed player loses nothing more";
}

TEST_F(Template26PlayerTest, TheLastLifeLostFadesInAndRestartsHalfASecondLater) {
  int* loads = CountedScene();
  auto managerObject = engine::Object::Create("GameManager");
  managerObject->SetActive(false);
  auto mask = engine::Object::Create("mask", managerObject.get());
  mask->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.1f);
  auto* overlay = mask->AddComponent<Vantor::SceneFadeOverlay>();
  managerObject->AddComponent<Vantor::GameManager>();
  managerObject->SetActive(true);
  Runner& t = MakeRunner();
  Player& p = MakePlayer();
  Life("only", 1);
  Road& rock = Data(t, "rock", false, 3);
  Step();
  Touch(p, InPlay(t, rock));
  ASSERT_EQ(p.state, Player::STAT_FAILED);
  EXPECT_EQ(overlay->mode(), Vantor::SceneFadeOverlay::Mode::IN);
  // Half a second is 30 frames of 1/60: after 28 no reload may have happened, and one of the next
  // 4 must bring it.
  Step(28);
  EXPECT_EQ(*loads, 0);
  ASSERT_TRUE(StepUntil([&] { return *loads > 0; }, 4));
  EXPECT_EQ(overlay->mode(), Vantor::SceneFadeOverlay::Mode::OUT);
  Step(30);
  EXPECT_EQ(*loads, 1);
}

}  // namespace
