// The lane runner's frame and its pools: a frame of the follow-and-shoot runner with 3 players, 30
// lane copies and about 20 bullets in flight (the target is 150 µs for the runner's own work: its
// components, their play objects and the physics, with the camera drawing nothing; the drawn frame,
// where the renderer's 1024 × 768 picture takes most of the time, is measured beside it), and the heap
// allocations of a spawn and of a shot once their pools are warm, counted by a counting allocator (the
// target is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/play_obj.h"
#include "templates/play/template50.h"
#include "templates/play/template50_bullet.h"
#include "templates/play/template50_player.h"
#include "templates/play/template50_road_object.h"

namespace {

// Counted on the benchmark's own thread only: the engine's workers (saved data) allocate at their pace.
thread_local bool counting = false;
std::atomic<long> allocations{0};

// Out of line, so that the compiler does not pair a free with the new-expressions it sees inlined.
[[gnu::noinline]] void* Take(std::size_t size) { return std::malloc(size ? size : 1); }
[[gnu::noinline]] void Give(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }

namespace {

using Vantor::PlayObj;
using Vantor::Template50;
using Vantor::Template50Bullet;
using Vantor::Template50Player;
using Vantor::Template50RoadObject;

constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<engine::Sprite> Square(int px) {
  auto texture = std::make_shared<engine::Texture2D>(px, px);
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) texture->SetPixel(x, y, engine::Color(1, 1, 1, 1));
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(px), static_cast<float>(px)));
}

// The runner of a 1024 × 768 screen: lane objects that crawl sideways along the rows (correct ones, so
// the bullets fly through them), a main player at the bottom that follows the held pointer and fires
// every third frame, and two riders.
struct Runner {
  engine::Engine engine;
  Template50* t = nullptr;
  Template50Player* main = nullptr;
  std::vector<Template50RoadObject*> data;

  explicit Runner(bool shooting) {
    engine.screen().width = 1024;
    engine.screen().height = 768;
    auto cam = engine::Object::Create("camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    t = cam->AddComponent<Template50>();
    t->gameTime = 1e9f;
    t->roadObjTime = 1e9f;
    const auto sprite = Square(40);
    for (int i = 0; i < 3; ++i) {
      auto o = engine::Object::Create("data" + std::to_string(i));
      o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
      o->AddComponent<PlayObj>()->imgID = i + 1;
      auto* road = o->AddComponent<Template50RoadObject>();
      road->correctObject = true;
      road->angle = i % 2 ? 180 : 0;
      road->speed = 1;
      data.push_back(road);
      t->roadObjectsData.push_back(road->HandleAs<Template50RoadObject>());
    }
    auto model = engine::Object::Create("bullet");
    model->SetActive(false);
    model->AddComponent<engine::SpriteRenderer>()->sprite = Square(20);
    model->AddComponent<PlayObj>();
    auto* body = model->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    model->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.2f, 0.2f));
    auto* bullet = model->AddComponent<Template50Bullet>();
    bullet->fireDirection = engine::Vector3(0, 1, 0);
    model->SetActive(true);
    for (int i = 2; i >= 0; --i) {
      auto o = engine::Object::Create("player" + std::to_string(i));
      o->SetActive(false);
      o->transform().SetPosition(engine::Vector3(static_cast<float>(i) - 1, -4.5f, 0));
      o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
      o->AddComponent<PlayObj>();
      auto* b = o->AddComponent<engine::Rigidbody2D>();
      b->SetBodyType(engine::BodyType2D::Kinematic);
      b->SetUseFullKinematicContacts(true);
      o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.4f, 0.4f));
      auto* p = o->AddComponent<Template50Player>();
      p->mainPlayer = i == 0;
      p->touchAndHoldControl = true;
      p->movementSpeed = 2;
      p->fireRate = 1;  // 0.1 s: a shot every third frame
      if (p->mainPlayer && shooting) p->bullet = bullet->HandleAs<Template50Bullet>();
      o->SetActive(true);
      if (p->mainPlayer) main = p;
    }
    bullet->player = main->HandleAs<Template50Player>();
    Step(2);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
};

// Arguments: lane copies, shooting (0 or 1), drawing (0 or 1).
void BM_LaneRunnerFrame(benchmark::State& state) {
  Runner r(state.range(1) != 0);
  if (state.range(2) == 0) {
    engine::Camera* camera = engine::Camera::main();
    camera->cullingMask = 0;
    camera->clearFlags = engine::CameraClearFlags::Nothing;
  }
  for (int i = 0; i < state.range(0); ++i) {
    Template50RoadObject* copy = r.t->GetRoadObject(*r.data[static_cast<std::size_t>(i % 3)]);
    r.t->roadObjects.push_back(copy->HandleAs<Template50RoadObject>());
  }
  // The pointer held at the bottom middle: the main player stays there and fires upwards.
  const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(engine::Vector3(0, -4.5f, 0));
  r.engine.input().SetPointer(0, at.x, at.y, true);
  r.Step(120);  // bullets reach their steady number and their pool is warm
  int bullets = 0;
  for (auto* b : r.engine.FindComponentsOfType<Template50Bullet>())
    bullets += b->state == Template50Bullet::GameState::ACTIVE && b->enabled();
  for (auto _ : state) r.engine.Step(kDt);
  state.counters["copies"] = static_cast<double>(r.t->roadObjects.size());
  state.counters["bullets_in_flight"] = bullets;
}
BENCHMARK(BM_LaneRunnerFrame)
    ->ArgNames({"copies", "shooting", "drawn"})
    ->Args({30, 1, 0})
    ->Args({30, 1, 1})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// One spawn from a warm pool and its return at the template's next step.
void BM_LaneRunnerWarmSpawn(benchmark::State& state) {
  Runner r(false);
  auto cycle = [&r] {
    r.t->InitRoadObject();
    r.t->roadObjects.back()->state = Template50RoadObject::GameState::ENDED;
    r.t->UpdateGameplay();
  };
  for (int i = 0; i < 16; ++i) cycle();  // a copy of each data object
  long spawns = 0;
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    cycle();
    counting = false;
    ++spawns;
  }
  int copies = 0;
  for (auto* road : r.engine.FindComponentsOfType<Template50RoadObject>(true)) copies += !road->isRoadObjectData;
  state.counters["allocations_per_spawn"] = static_cast<double>(allocations.load()) / static_cast<double>(spawns);
  state.counters["copies_made"] = copies;
}
BENCHMARK(BM_LaneRunnerWarmSpawn);

// One shot of a pooled bullet (counted), then its flight past the top edge back into the pool.
void BM_LaneRunnerWarmShot(benchmark::State& state) {
  Runner r(true);
  auto shot = [&r](bool count) {
    Template50Bullet* pooled = r.main->usedBullets.empty() ? nullptr : r.main->usedBullets.front().get();
    r.main->fireTimer = 0;
    counting = count;
    r.main->ShootBullet();
    counting = false;
    Template50Bullet* flying = pooled ? pooled : r.engine.FindComponentsOfType<Template50Bullet>().back();
    // A new bullet's play object takes its position from the scene object at its first frame.
    flying->transform().SetPosition(engine::Vector3(0, 9, 0));
    if (auto* obj = flying->GetComponent<PlayObj>()) obj->SetPosition(engine::Vector3(0, 9, 0));
    r.Step(1);
  };
  for (int i = 0; i < 4; ++i) shot(false);
  long shots = 0;
  allocations = 0;
  for (auto _ : state) {
    shot(true);
    ++shots;
  }
  state.counters["allocations_per_shot"] = static_cast<double>(allocations.load()) / static_cast<double>(shots);
  state.counters["bullets_made"] =
      static_cast<double>(r.engine.FindComponentsOfType<Template50Bullet>(true).size() - 1);
}
BENCHMARK(BM_LaneRunnerWarmShot);

}  // namespace
