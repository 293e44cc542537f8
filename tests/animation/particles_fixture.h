#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "animation/particles_controller.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/random_source.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

// Emitters over a seeded engine: an anchor object and emitters whose picture is a small white square.
// Frames are a quarter second and `speed` 10 runs the simulation at one unit per second, so spawn
// timers count whole seconds.
class ParticlesTest : public EngineTest {
 protected:
  static constexpr float kDt = 0.25f;

  void SetUp() override {
    EngineTest::SetUp();
    engine->random().Seed(1234);
    anchor = engine::Object::Create("anchor");
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, engine::Color32{255, 255, 255, 255});
    texture->Apply();
    picture = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
  }

  ParticlesController* Emitter(CustomParticleTypes type, int amount = 4, const std::string& name = "emitter") {
    auto obj = engine::Object::Create(name);
    auto* e = obj->AddComponent<ParticlesController>();
    e->type = type;
    e->amount = amount;
    e->speed = 10;
    e->imageRes = picture;
    e->tParent = anchor;
    return e;
  }

  void Step(int count = 1) { Frames(count, kDt); }

  // The game's "default_particle": an 8 × 8 white square inside a transparent border of one pixel.
  void WriteDefaultParticle() {
    engine::Texture2D square(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside = x > 0 && x < 7 && y > 0 && y < 7;
        square.SetPixel32(x, y, engine::Color32{255, 255, 255, static_cast<std::uint8_t>(inside ? 255 : 0)});
      }
    const std::vector<std::uint8_t> png = square.EncodeToPNG();
    game.Write("game/resources/default_particle.png", std::string(png.begin(), png.end()));
  }

  // Particles made in the last frame: they have aged by exactly one step.
  static int Newborn(const ParticlesController& e) {
    const float oneStep = kDt * e.speed / e.particleLifeTime[static_cast<int>(e.type)];
    int n = 0;
    for (const CustomParticle& p : e.particles)
      if (p.lifeTime < oneStep * 1.5f) ++n;
    return n;
  }

  engine::Handle<engine::Object> anchor;
  std::shared_ptr<engine::Sprite> picture;
};
