// A 1024 × 768 main-camera frame of 64 × 64 sprites (rotated, scaled, half of them tinted with alpha)
// rendered through the engine's cameras, with 200 and with 2,000 sprites.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace {

using namespace engine;

// Advances the caller's state in place by a linear congruential step, wrapping modulo 2^32, and
// returns the upper 24 bits, because the low bits of such a generator repeat after short periods.
// The fixed seed below gives a repeatable sequence.
std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

void BM_CameraFrame1024x768(benchmark::State& state) {
  Engine engine;
  engine.screen().width = 1024;
  engine.screen().height = 768;
  auto cameraObject = Object::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition(Vector3(0, 0, -10));
  Camera* camera = cameraObject->AddComponent<Camera>();
  // Half of 768 pixels at 100 pixels per unit, which matches the 3.84 subtracted from the sprites'
  // y positions.
  camera->orthographicSize = 3.84f;

  auto texture = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Twice the distance from the centre at 31.5, which keeps the test in whole numbers: x = 0
      // gives -63 and x = 63 gives 63. The corner sums to 7938, above 4096, and is transparent.
      const int dx = 2 * x - 63, dy = 2 * y - 63;
      texture->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 180,
                                        static_cast<std::uint8_t>(dx * dx + dy * dy < 64 * 64 ? 255 : 0)));
    }
  texture->Apply();
  auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 64));
  std::uint32_t seed = 12345;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto obj = Object::Create("Sprite");
    obj->transform().SetPosition(Vector3(static_cast<float>(Next(seed) % 1024) / 100.0f - 5.12f,
                                         static_cast<float>(Next(seed) % 768) / 100.0f - 3.84f, 0));
    obj->transform().SetRotation(Quaternion::Euler(0, 0, static_cast<float>(Next(seed) % 360)));
    // Runs from 0.5 to 1.49.
    const float scale = 0.5f + static_cast<float>(Next(seed) % 100) / 100.0f;
    obj->transform().SetLocalScale(Vector3(scale, scale, 1));
    SpriteRenderer* r = obj->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = static_cast<int>(Next(seed) % 8);
    if (i % 2) r->color = Color(1, 0.8f, 0.6f, 0.5f);
  }
  // One frame is stepped before the loop, so the timed part holds the camera's render and no scene
  // building.
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) {
    camera->Render();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CameraFrame1024x768)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

