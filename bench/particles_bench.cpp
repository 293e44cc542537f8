// Frame cost of the particle emitters: 10 emitters of 500 live particles each, moved and built into
// their meshes every frame, alone and with a camera drawing them into a 1024 × 768 target.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random_source.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

namespace {

constexpr int kEmitters = 10;
constexpr int kParticles = 500;

// Fills the engine with ten emitters in the same state for both benchmarks; the fixed seed is set
// before any particle is made, so their random sizes and colours repeat from run to run.
void Populate(engine::Engine& engine) {
  engine.random().Seed(5);
  auto texture = std::make_shared<engine::Texture2D>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) texture->SetPixel32(x, y, engine::Color32{255, 255, 255, 200});
  texture->Apply();
  auto picture = engine::Sprite::Create(texture, engine::Rect(0, 0, 32, 32));
  for (int i = 0; i < kEmitters; ++i) {
    auto anchor = engine::Object::Create("anchor" + std::to_string(i));
    // Anchors stand one unit apart from x = -5 (i = 0) to x = 4 (i = 9), inside the 13.3 units the
    // drawing benchmark's camera sees.
    anchor->transform().SetPosition(engine::Vector3(static_cast<float>(i - 5), 0, 0));
    auto* e = engine::Object::Create("emitter" + std::to_string(i))->AddComponent<ParticlesController>();
    e->type = CustomParticleTypes::Snow;  // gravity, random sizes and long lives
    e->speed = 0.05f;                    // slow enough that no particle dies while measuring
    e->size = 3;
    e->randomColor = true;
    e->imageRes = picture;
    e->tParent = anchor;
    e->bound = engine::Vector2(400, 300);
    e->direction = engine::Vector2(0, 20);
    // Gives the new emitter a frame before particles are asked of it. Earlier emitters advance
    // too: the first one's particles have moved ten frames when measuring starts, the last one's a
    // single frame.
    engine.Step(1.0f / 60.0f);
    for (int p = 0; p < kParticles; ++p) e->CreateParticle();
  }
  engine.Step(1.0f / 60.0f);
}

void BM_EmittersUpdated(benchmark::State& state) {
  engine::Engine engine;
  Populate(engine);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // Counts 10 × 500 = 5,000 particles an iteration from the constants, not from the live ones, so
  // the rate is true only while none die.
  state.SetItemsProcessed(state.iterations() * kEmitters * kParticles);
}
BENCHMARK(BM_EmittersUpdated)->Unit(benchmark::kMicrosecond);

void BM_EmittersUpdatedAndDrawn(benchmark::State& state) {
  engine::Engine engine;
  auto cam = engine::Object::Create("Camera");
  cam->transform().SetPosition(engine::Vector3(0, 0, -10));
  auto* c = cam->AddComponent<engine::Camera>();
  c->orthographicSize = 5;
  c->SetTargetTexture(std::make_shared<engine::RenderTexture>(1024, 768));
  // Follows the camera's setup so that the frames stepped inside already draw into the target and
  // first-draw costs stay out of the timing.
  Populate(engine);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kEmitters * kParticles);
}
BENCHMARK(BM_EmittersUpdatedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
