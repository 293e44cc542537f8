#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/particle_shake_screen.h"
#include "engine/random_source.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/moving_image.h"
#include "framework/play_obj.h"
#include "framework/saved_state_fixture.h"
#include "framework/template.h"

using Vantor::MovingImage;
using Vantor::PlayObj;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A scene whose template has root play objects (one with a play object child), a button, a scene
// object that is no play object, and optionally a background "bg" off the origin.
// The scene's template stores its scene state, so the store is loaded as the main object loads it.
class ParticleShakeScreenTest : public SavedStateTest {
 protected:
  void Load(bool withBackground) {
    engine->random().Seed(77);
    const std::string background =
        withBackground ? R"(, {"name": "bg", "position": [0.3, -0.2, 5], "components": [{"type": "PlayObj"}]})" : "";
    WriteScene("Run", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 3.84}, {"type": "Vantor.Template", "sceneID": "7"}]},
      {"name": "hero", "position": [1.25, 2.5, 0], "components": [{"type": "PlayObj"}]},
      {"name": "rock", "position": [-3, 0.7, 1], "components": [{"type": "PlayObj"}],
       "children": [{"name": "pebble", "position": [0.5, 0.5, 0], "components": [{"type": "PlayObj"}]}]},
      {"name": "btn_next", "position": [4, 3, 0], "components": [{"type": "PlayObj"}]},
      {"name": "deco", "position": [2, -2, 0]})" + background + "]");
    engine->scenes().LoadScene("Run");
    Frames(2, kDt);
    ASSERT_NE(Vantor::Template::activeInstance.get(), nullptr);
  }

  // The runner templates' way: add the component, set its values, play at once.
  ParticleShakeScreen* Shake(int amount = 10, float speed = 2) {
    auto obj = engine::Object::Create("shake");
    auto* shake = obj->AddComponent<ParticleShakeScreen>();
    shake->amount = amount;
    shake->speed = speed;
    shake->Play();
    return shake;
  }

  // A horizontal strip of 1-unit tiles that does not scroll, its tiles taken out of the wrap's reach.
  MovingImage* Strip(int angle, const engine::Vector3& at) {
    auto obj = engine::Object::Create("strip");
    obj->transform().SetPosition(at);
    auto texture = std::make_shared<engine::Texture2D>(100, 4);
    obj->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 4));
    auto* image = obj->AddComponent<MovingImage>();
    image->angle = angle;
    return image;
  }

  static PlayObj& Play(const std::string& path) { return *engine::Object::Find(path)->GetComponent<PlayObj>(); }
  static engine::Vector3 At(const std::string& path) { return engine::Object::Find(path)->transform().position(); }

  // Every position that matters, logical and drawn.
  std::map<std::string, engine::Vector3> Snapshot(const std::vector<std::string>& playObjects) {
    std::map<std::string, engine::Vector3> s;
    for (const auto& name : playObjects) {
      s[name + " logical"] = Play(name).position();
      s[name] = At(name);
    }
    s["btn_next"] = At("btn_next");
    s["deco"] = At("deco");
    return s;
  }

  // Runs the shake to its end, checking every frame that each moving object carries one offset of at
  // most the reach, on y only, and that the button and the plain object stay. Returns the frames run.
  int RunShake(ParticleShakeScreen& shake, const std::map<std::string, engine::Vector3>& start,
               const std::vector<std::string>& moving, float reach, int maxFrames = 60) {
    int frames = 0;
    bool moved = false;
    while (shake.m_playing && frames < maxFrames) {
      engine->Step(kDt);
      ++frames;
      if (!shake.m_playing) break;
      const float dy = shake.m_positionDelta.y;
      EXPECT_LE(std::fabs(dy), reach + 1e-6f);
      moved = moved || dy != 0;
      for (const auto& name : moving) {
        if (!engine::Object::Find(name)) continue;
        const engine::Vector3 now = At(name), was = start.at(name);
        EXPECT_NEAR(now.x, was.x, 1e-5f) << name << " frame " << frames;
        EXPECT_NEAR(now.y, was.y + dy, 1e-5f) << name << " frame " << frames;
        EXPECT_NEAR(now.z, was.z, 1e-5f) << name << " frame " << frames;
      }
      EXPECT_EQ(At("btn_next"), start.at("btn_next"));
      EXPECT_EQ(At("deco"), start.at("deco"));
    }
    EXPECT_TRUE(moved);
    return frames;
  }

  static void ExpectExactly(const engine::Vector3& actual, const engine::Vector3& expected, const std::string& what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
  }
};

TEST_F(ParticleShakeScreenTest, ShakesForAFifthOfASecondAndPutsEverythingBackExactly) {
  Load(true);
  const std::vector<std::string> moving = {"hero", "rock", "rock/pebble", "bg"};
  const auto start = Snapshot(moving);
  ParticleShakeScreen* shake = Shake();
  EXPECT_FLOAT_EQ(shake->stepInterval(), 0.005f);
  EXPECT_FLOAT_EQ(shake->m_magnitude, 0.1f);

  // 0.2 s of 1/60 s frames: the offset changes from the second frame on; the 13th frame puts things
  // back, or the 14th when the twelve frame times add up to a hair under 0.2 s.
  const int frames = RunShake(*shake, start, moving, 0.1f);
  EXPECT_GE(frames, 13);
  EXPECT_LE(frames, 14);
  EXPECT_FALSE(shake->m_playing);
  ASSERT_TRUE(shake->m_hasBackground);
  EXPECT_EQ(shake->m_objects.size(), 4u);  // the button is not shaken

  Frames(1, kDt);  // the child play object writes itself under its parent's settled place
  for (const std::string name : {"hero", "rock", "rock/pebble"}) {
    ExpectExactly(Play(name).position(), start.at(name + " logical"), name + " logical");
  }
  ExpectExactly(At("hero"), start.at("hero"), "hero");
  ExpectExactly(At("rock"), start.at("rock"), "rock");
  EXPECT_NEAR((At("rock/pebble") - start.at("rock/pebble")).Magnitude(), 0, 1e-6f);
  // The background ends at the world origin.
  ExpectExactly(Play("bg").position(), engine::Vector3(0, 0, 0), "bg logical");
  ExpectExactly(At("bg"), engine::Vector3(0, 0, 0), "bg");
}

TEST_F(ParticleShakeScreenTest, APlayObjectRemovedDuringTheShakeIsDroppedAndTheRestReturn) {
  Load(false);
  const std::vector<std::string> moving = {"hero", "rock", "rock/pebble"};
  const auto start = Snapshot(moving);
  ParticleShakeScreen* shake = Shake(20);
  Frames(4, kDt);
  ASSERT_NE(shake->m_positionDelta.y, 0);
  EXPECT_FALSE(shake->m_hasBackground);  // a scene without "bg" shakes the others only
  engine::Remove(engine::Object::Find("rock"));  // with its child, at the end of this frame
  RunShake(*shake, start, {"hero"}, 0.2f);
  EXPECT_EQ(shake->m_objects.size(), 1u);
  EXPECT_TRUE(logged.empty()) << logged.front();
  ExpectExactly(Play("hero").position(), start.at("hero logical"), "hero logical");
  ExpectExactly(At("hero"), start.at("hero"), "hero");
}

TEST_F(ParticleShakeScreenTest, RestartKeepsTheOffsetAndStopLeavesIt) {
  Load(true);
  const std::vector<std::string> moving = {"hero", "rock"};
  const auto start = Snapshot(moving);
  ParticleShakeScreen* shake = Shake();
  Frames(6, kDt);
  const float offset = shake->m_positionDelta.y;
  ASSERT_NE(offset, 0);
  shake->Play();  // 0.2 s again from here
  EXPECT_FLOAT_EQ(shake->m_positionDelta.y, offset);
  EXPECT_GE(RunShake(*shake, start, moving, 0.1f), 13);  // counted from the restart
  ExpectExactly(Play("hero").position(), start.at("hero logical"), "hero logical");
  ExpectExactly(At("rock"), start.at("rock"), "rock");

  // Stop ends the shake where it is.
  shake->Play();
  Frames(3, kDt);
  const float held = shake->m_positionDelta.y;
  ASSERT_NE(held, 0);
  shake->Stop();
  Frames(5, kDt);
  EXPECT_FALSE(shake->m_playing);
  EXPECT_NEAR(At("hero").y, start.at("hero").y + held, 1e-5f);
  EXPECT_NEAR(At("rock").y, start.at("rock").y + held, 1e-5f);

  // The wrapper's own Play, reached through the base, does not start the shake.
  static_cast<ParticleWrapper*>(shake)->Play();
  EXPECT_FALSE(shake->m_playing);
}

TEST_F(ParticleShakeScreenTest, MovingImagesShakeAndEndOnTheirScrollingAxis) {
  engine->screen().width = 200;  // few tiles
  engine->screen().height = 200;
  Load(false);
  MovingImage* across = Strip(180, {-1, 2, 0});  // horizontal
  MovingImage* down = Strip(90, {3, -1, 0});     // vertical
  Frames(1, kDt);
  ASSERT_GT(across->images.size(), 1u);
  ASSERT_GT(down->images.size(), 1u);

  std::vector<engine::Object*> tiles;
  std::vector<engine::Vector3> worldStart, localStart;
  for (const MovingImage* strip : {across, down})
    for (const auto& tile : strip->images) {
      tiles.push_back(&tile->object());
      worldStart.push_back(tile->transform().position());
      localStart.push_back(tile->transform().localPosition());
    }

  ParticleShakeScreen* shake = Shake();
  bool moved = false;
  int frames = 0;
  while (shake->m_playing && frames++ < 60) {
    engine->Step(kDt);
    if (!shake->m_playing) break;
    const float dy = shake->m_positionDelta.y;
    moved = moved || dy != 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_NEAR(tiles[i]->transform().position().x, worldStart[i].x, 1e-5f) << i;
      EXPECT_NEAR(tiles[i]->transform().position().y, worldStart[i].y + dy, 1e-5f) << i;
    }
    EXPECT_NEAR(At("hero").y, 2.5f + dy, 1e-5f);  // the same jolt as the play objects
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(shake->movingImages.size(), tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const engine::Vector3 local = tiles[i]->transform().localPosition();
    if (i < across->images.size()) {
      EXPECT_EQ(local.y, 0) << i;  // across its axis: exactly on it
      EXPECT_NEAR(local.x, localStart[i].x, 1e-5f) << i;
    } else {
      EXPECT_EQ(local.x, 0) << i;
      EXPECT_NEAR(local.y, localStart[i].y, 1e-5f) << i;
    }
  }
}

}  // namespace
