/*
 * Times 2D physics and pointer picking over one crowded scene of 2,000 colliders: a bare physics
 * step, a bare pick, and a whole engine frame with a held pointer moving across the screen. Each
 * benchmark builds its own engine through Scene2000, so bodies that drift in one run do not affect
 * another. The scene is synchronised with the physics world before it is handed over, which keeps
 * that first pass out of the timings.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pointer/pointer_events.h"

namespace {

// 2,000 colliders on a 50 x 40 grid: most static, every tenth a dynamic body without gravity, a
// main camera over the middle.
std::unique_ptr<engine::Engine> Scene2000() {
  auto e = std::make_unique<engine::Engine>();
  auto cam = engine::Object::Create("cam");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(engine::Vector3(0, 0, -10));
  cam->AddComponent<engine::Camera>()->orthographicSize = 25;
  for (int i = 0; i < 2000; ++i) {
    auto o = engine::Object::Create("c");
    // Object 57 lands at x = -18, y = -19, z = 1; the seven depths give neighbours different
    // distances from the camera.
    o->transform().SetPosition(engine::Vector3(static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 20,
                                               static_cast<float>(i % 7)));
    if (i % 2) o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.8f, 0.8f));
    else o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    // Multiples of ten are even, so all 200 dynamic bodies are circles.
    if (i % 10 == 0) {
      auto* rb = o->AddComponent<engine::Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetVelocity(engine::Vector2(0.1f, 0));
    }
  }
  e->GetModule<engine::PhysicsWorld2D>().Sync();
  return e;
}

void BM_PhysicsStep2000(benchmark::State& state) {
  auto e = Scene2000();
  auto& world = e->GetModule<engine::PhysicsWorld2D>();
  for (auto _ : state) world.OnPhysicsStep(0.02f);
}
BENCHMARK(BM_PhysicsStep2000);

void BM_PointerPick2000(benchmark::State& state) {
  auto e = Scene2000();
  auto& pointers = e->GetModule<engine::PointerEvents>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps the pointer along one row and wraps after passing 1,000, so picks meet different
    // colliders.
    x = x > 1000 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(pointers.Pick(engine::Vector2(x, 384)));
  }
}
BENCHMARK(BM_PointerPick2000);

void BM_FrameWithPointer2000(benchmark::State& state) {
  auto e = Scene2000();
  float x = 100;
  for (auto _ : state) {
    x = x > 900 ? 100 : x + 3;
    e->input().SetPointer(0, x, 384, true);
    e->Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWithPointer2000);

}  // namespace
