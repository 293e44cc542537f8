/*
 * Checks a player that follows the pointer and shoots: its speed and limits, the rhythm of its
 * shots, the reuse of spent bullets and what a bullet does to lane objects. Shooter builds a model
 * bullet and the player and links them to each other; the bullets fired are made after the model.
 * Tests either hold the finger down and let frames pass, or set fireTimer to 0 and call
 * ShootBullet themselves. A bullet that has left the screen is DISABLED and waits in usedBullets
 * until a later shot takes it out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lane_fixture.h"

using engine::Vector3;
using Vantor::PlayObj;

namespace {

// The follow-and-shoot mode: a main player that follows the held pointer and fires the bullets of a
// model (0.2 units square, flying at 10 units a second).
class Template50BulletTest : public LaneTest {
 protected:
  // Both objects stay inactive until their components are set up. This matters for fireRate, which
  // is cut to a tenth on creation: 5.5 passed in reads 0.55 as soon as Shooter returns, before a
  // frame has run.
  Player& Shooter(float fireRate = 5, Vector3 direction = Vector3(0, 1, 0)) {
    auto o = engine::Object::Create("bullet");
    o->SetActive(false);
    o->transform().SetPosition(Vector3(-6, 4, 0));
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.2f);
    o->AddComponent<PlayObj>();
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.2f, 0.2f));
    model = o->AddComponent<Bullet>();
    model->fireDirection = direction;
    o->SetActive(true);

    auto p = engine::Object::Create("shooter");
    p->SetActive(false);
    p->transform().SetPosition(Vector3(0, -3, 0));
    p->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    p->AddComponent<PlayObj>();
    auto* player = p->AddComponent<Player>();
    player->mainPlayer = true;
    player->touchAndHoldControl = true;
    player->movementSpeed = 1;
    player->fireRate = fireRate;
    player->bullet = model->HandleAs<Bullet>();
    // The model is active by now but no frame has run, so the link back to the player is in place
    // before its first step.
    model->player = player->HandleAs<Player>();
    p->SetActive(true);
    return *player;
  }
  // Pooled bullets are counted along with flying ones, so an unchanged size after a shot proves
  // reuse. Callers take back() as the newest bullet, which relies on the search listing them in
  // order of creation.
  std::vector<Bullet*> Shots() {
    std::vector<Bullet*> shots;
    for (auto* b : engine->FindComponentsOfType<Bullet>(true))
      if (b != model) shots.push_back(b);
    return shots;
  }
  // One enabled collider is enough for true, so false means that all of them are off.
  static bool CollidersOn(const Bullet& b) {
    for (auto* c : b.object().GetComponents<engine::Collider2D>())
      if (c->enabled()) return true;
    return false;
  }

  Bullet* model = nullptr;
};

TEST_F(Template50BulletTest, TheMainPlayerFollowsTheHeldPointerAtSixTimesItsSpeedInsideTheScreen) {
  MakeRunner();
  Player& p = Shooter();
  auto* obj = p.GetComponent<PlayObj>();
  Step();
  EXPECT_FALSE(model->enabled()) << "the model is disabled with its colliders";
  EXPECT_FALSE(CollidersOn(*model));
  // 1024 × 768 at orthographic size 5: x in ±6.667, y in ±5, less half the player's 0.5.
  EXPECT_NEAR(p.maxPosition.x, 6.6667f - 0.25f, 1e-3);
  EXPECT_NEAR(p.maxPosition.y, 4.75f, 1e-3);
  EXPECT_NEAR(p.minPosition.x, -6.4167f, 1e-3);
  // The point is on the screen but beyond the limits of 6.4167 and 4.75, so it is the clamp that
  // stops the player and not its arrival at the finger.
  Finger(Vector3(6.6f, 4.9f, 0), true);
  Step();
  const Vector3 first = obj->position();
  EXPECT_NEAR((first - Vector3(0, -3, 0)).Magnitude(), 6 * kDt, 1e-4);
  // The way is about 10.1 units, 1.7 s at 6 units a second; 240 frames are 4 s, so the player has
  // long come to rest.
  Step(240);
  EXPECT_NEAR(obj->position().x, 6.4167f, 1e-3) << "clamped to the screen";
  EXPECT_NEAR(obj->position().y, 4.75f, 1e-3);
  EXPECT_EQ(p.lineNum, 1) << "no lane moves while following";
}

TEST_F(Template50BulletTest, TheFireTimerRestartsFromATenthOfTheFireRateAndCountsDownAtTwiceTheFrameTime) {
  MakeRunner();
  Player& p = Shooter(5.5f);  // 0.55 after creation, less 1/30 a frame: a shot every 17 frames
  EXPECT_FLOAT_EQ(p.fireRate, 0.55f);
  Step();
  // The finger is held on the player itself, so it fires without moving.
  Finger(Vector3(0, -3, 0), true);
  std::vector<int> shotAt;
  std::size_t shots = 0;
  // 0.55 / (1/30) is 16.5, midway between two frames, so rounding cannot shift a shot. Shots fall
  // on frames 0, 17, 34 and 51, and 52 frames are just enough for the fourth.
  for (int frame = 0; frame < 52; ++frame) {
    Step();
    if (Shots().size() > shots) {
      shots = Shots().size();
      shotAt.push_back(frame);
    }
  }
  ASSERT_EQ(shotAt.size(), 4u);
  EXPECT_EQ(shotAt[0], 0);
  EXPECT_EQ(shotAt[1] - shotAt[0], 17);
  EXPECT_EQ(shotAt[3] - shotAt[2], 17);
  Finger(Vector3(0, -3, 0), false);
  Step();
  const float left = p.fireTimer;
  Step(3);
  EXPECT_NEAR(p.fireTimer, left - 6 * kDt, 1e-5) << "the timer runs on without a press";
}

TEST_F(Template50BulletTest, SpentBulletsReturnToThePoolInEveryDirectionAndAreFiredAgain) {
  struct Case {
    const char* what;
    Vector3 direction;
  };
  const std::vector<Case> cases = {
      {"right", Vector3(1, 0, 0)}, {"left", Vector3(-1, 0, 0)},         {"up", Vector3(0, 1, 0)},
      {"down", Vector3(0, -1, 0)}, {"slanted", Vector3(0.6f, 0.8f, 0)},
  };
  MakeRunner();
  Player& p = Shooter();
  Step();
  // 1024 × 768: the rectangle ±10 × ±7, plus 1.5 × the bullet's 0.2 units.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A bullet takes its direction from the model when it is fired, so the change counts from the
    // next shot on.
    model->fireDirection = c.direction;
    // With the pool emptied ShootBullet must make a new bullet, which is then the last in Shots
    // and later the only one in usedBullets.
    p.usedBullets.clear();
    p.fireTimer = 0;
    ASSERT_TRUE(p.ShootBullet());
    Bullet* shot = Shots().back();
    EXPECT_EQ(shot->fireDirection, c.direction);
    EXPECT_TRUE(shot->enabled());
    EXPECT_TRUE(CollidersOn(*shot));
    // Colliders that are off while the bullet is still ACTIVE can be seen only in flight, so the
    // condition notes it on the way.
    bool offBeforeOut = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          if (!CollidersOn(*shot) && shot->state == Bullet::GameState::ACTIVE) offBeforeOut = true;
          return shot->state == Bullet::GameState::DISABLED;
        },
        300));
    EXPECT_TRUE(offBeforeOut) << "the colliders go off before the bullet leaves";
    const Vector3 at = shot->GetComponent<PlayObj>()->position();
    // Passing one edge is enough. The slanted shot starts at y −3 and passes 7.3 after 10.3 / 0.8
    // = 12.9 units, when x is only 7.7.
    EXPECT_TRUE(std::abs(at.x) > 10.3f || std::abs(at.y) > 7.3f) << at.x << ", " << at.y;
    ASSERT_EQ(p.usedBullets.size(), 1u);
    EXPECT_EQ(p.usedBullets[0].get(), shot);

    const std::size_t made = Shots().size();
    p.fireTimer = 0;
    ASSERT_TRUE(p.ShootBullet());
    EXPECT_EQ(Shots().size(), made) << "the pooled bullet flies again";
    EXPECT_TRUE(p.usedBullets.empty());
    EXPECT_EQ(shot->state, Bullet::GameState::ACTIVE);
    EXPECT_TRUE(CollidersOn(*shot));
    EXPECT_EQ(shot->GetComponent<PlayObj>()->position(), p.GetComponent<PlayObj>()->position());
    // Lets the second flight end, so the next case starts with no bullet in the air.
    ASSERT_TRUE(StepUntil([&] { return shot->state == Bullet::GameState::DISABLED; }, 300));
  }
}

TEST_F(Template50BulletTest, ABulletKnocksOutOnlyActiveWrongObjectsAndFliesOn) {
  struct Case {
    const char* what;
    bool correct;
    bool active;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"active wrong", false, true, true},
      {"active correct", true, true, false},
      {"fading wrong", false, false, false},
  };
  Runner& t = MakeRunner();
  Player& p = Shooter();
  Road& rock = Data(t, "rock", false, 3);
  Road& coin = Data(t, "coin", true, 4);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road& copy = Spawn(t, c.correct ? coin : rock);
    Step();
    if (!c.active) copy.state = Road::GameState::FADE_OUT;
    p.fireTimer = 0;
    ASSERT_TRUE(p.ShootBullet());
    Bullet& shot = *Shots().back();
    // The contact is filled in by hand, so the outcome depends on the two states alone and not on
    // where the objects are.
    engine::Collision2D contact;
    contact.own = shot.GetComponent<engine::Collider2D>();
    contact.other = copy.GetComponent<engine::Collider2D>();
    shot.OnContactBegin(contact);
    // The fading object is in FADE_OUT before the contact, so the state alone would count it as
    // hit; c.active rules that out.
    EXPECT_EQ(copy.state == Road::GameState::FADE_OUT && c.active, c.hit);
    // A hit switches the bullet's colliders off, so it cannot knock out a second object while it
    // flies on.
    EXPECT_EQ(CollidersOn(shot), !c.hit);
    EXPECT_EQ(shot.state, Bullet::GameState::ACTIVE) << "it flies on";
    EXPECT_EQ(coins->Coins(), 0) << "a bullet pays nothing";
  }
}

TEST_F(Template50BulletTest, AShotBulletMeetsAWrongObjectOnItsWayThroughTheEnginesContacts) {
  Runner& t = MakeRunner();
  Player& p = Shooter(5, Vector3(1, 0, 0));
  Road& rock = Data(t, "rock", false, 3, 180, 0);  // stands still
  Step();
  Road& copy = Spawn(t, rock);
  Step();
  // Puts the rock at the player's height, in the line of fire. Three units at 10 a second take
  // about 18 frames, well inside the 60 allowed.
  copy.GetComponent<PlayObj>()->SetPosition(Vector3(3, -3, 0));
  Step();
  p.fireTimer = 0;
  ASSERT_TRUE(p.ShootBullet());
  ASSERT_TRUE(StepUntil([&] { return copy.state != Road::GameState::ACTIVE; }, 60));
  EXPECT_EQ(copy.GetComponent<PlayObj>()->position(), Vector3(3, -3, 0)) << "hit where it stands";
  EXPECT_EQ(p.state, Player::GameState::ACTIVE);
}

}  // namespace
