// Timings of the software renderer at the sizes the game works at: a 1024 × 768 frame of textured
// sprites, a 128 × 128 stroke render and a 1024 × 768 PNG encode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color_buffer.h"
#include "engine/render/material.h"
#include "engine/render/png_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/texture2d.h"

namespace {

using namespace engine;

// Keeps the upper 24 bits of the state, since the low ones of such a generator are barely random;
// the fixed seeds below make every run draw the same picture.
std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A disc on a clear square, tested at texel centres. With 128 texels the red and green ramps wrap
// to 0 at 64 (64 × 4 = 256), which only repeats the pattern.
std::shared_ptr<Texture2D> SpriteTexture(int size) {
  auto t = std::make_shared<Texture2D>(size, size);
  float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      bool inside = dx * dx + dy * dy < r * r;
      t->SetPixel32(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 180,
                           static_cast<std::uint8_t>(inside ? 255 : 0)});
    }
  }
  return t;
}

// Corners run around the outline, so 0-1-2 and 0-2-3 split it into two triangles along one
// diagonal.
struct Quad {
  RasterVertex v[4];
};

// The seed is the same for any count, so the 200 sprites are also the first 200 of the 2,000.
// Centres may lie anywhere in the frame, which leaves some sprites to be clipped.
std::vector<Quad> Sprites(int count, int width, int height, float size) {
  std::vector<Quad> quads;
  std::uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    float cx = static_cast<float>(Next(seed) % static_cast<std::uint32_t>(width));
    float cy = static_cast<float>(Next(seed) % static_cast<std::uint32_t>(height));
    // A rotation from a small table keeps the inputs free of maths-library differences.
    static const float rot[4][2] = {{1.0f, 0.0f}, {0.92388f, 0.382683f}, {0.707107f, 0.707107f}, {0.382683f, 0.92388f}};
    const float* cs = rot[Next(seed) % 4];
    // Half the side along the rotated axis. For size 64 unrotated, c = 32 and s = 0 put the first
    // corner at (cx - 32, cy - 32); at 45 degrees both are 22.6 and it moves to (cx, cy - 45.3).
    float c = cs[0] * size * 0.5f, s = cs[1] * size * 0.5f;
    // Alpha runs from 128 to 255, so nearly every sprite has to be blended with what lies under
    // it.
    Color32 tint{255, 255, 255, static_cast<std::uint8_t>(128 + Next(seed) % 128)};
    quads.push_back({{{cx - c + s, cy - s - c, 0, 0, tint}, {cx + c + s, cy + s - c, 1, 0, tint},
                      {cx + c - s, cy + s + c, 1, 1, tint}, {cx - c - s, cy - s + c, 0, 1, tint}}});
  }
  return quads;
}

// A frame as a camera draws it: the sprites listed in order, then drawn (range 1: threads, 0 for one
// per core up to 8).
void BM_Frame1024x768(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  Material sprite("Sprites/Default");
  sprite.SetMainTexture(SpriteTexture(64));
  std::vector<Quad> quads = Sprites(count, 1024, 768, 64.0f);
  ColorBuffer frame(1024, 768);
  std::uint64_t fragments = 0;
  for (auto _ : state) {
    // Repainted every iteration, or the translucent sprites would pile up on the previous frame.
    frame.Fill(Color32{30, 60, 90, 255});
    static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    for (const Quad& q : quads) list.AddTriangles(q.v, idx, sprite);
    Rasterizer r(frame);
    r.Draw(list, threads);
    // Overwritten rather than summed: every iteration draws the same sprites, so the last value is
    // the count for one frame.
    fragments = r.fragmentCount();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["fragments"] = static_cast<double>(fragments);
}
// Real time is needed because the main thread's processor time would leave out work done on other
// threads.
BENCHMARK(BM_Frame1024x768)
    ->ArgNames({"sprites", "threads"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A painting layer's stroke render: a never-cleared 128 × 128 target receiving a circle and a bridging
// rectangle stamp, then the layer quad composited from it.
void BM_Render128x128(benchmark::State& state) {
  Material stamp("Sprites/Default");
  stamp.SetMainTexture(SpriteTexture(128));
  Material plain("Sprites/Default");
  auto strokes = std::make_shared<Texture2D>(128, 128);
  plain.SetMainTexture(strokes);
  ColorBuffer target(128, 128);
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  float t = 0.0f;
  for (auto _ : state) {
    Rasterizer r(target);
    // Moves the stamp one pixel an iteration, from 20 up to 81 before it wraps; the circle's right
    // edge then reaches 111, still inside the target.
    float x = 20.0f + t;
    RasterVertex circle[4] = {{x, 40, 0, 0}, {x + 30, 40, 1, 0}, {x + 30, 70, 1, 1}, {x, 70, 0, 1}};
    // All four corners sample the middle of the circle texture, which is opaque, so the stamp is a
    // solid rectangle with no round edge.
    RasterVertex rect[4] = {{x - 5, 45, 0.5f, 0.5f}, {x + 15, 45, 0.5f, 0.5f}, {x + 15, 65, 0.5f, 0.5f},
                            {x - 5, 65, 0.5f, 0.5f}};
    r.DrawTriangles(circle, idx, stamp);
    r.DrawTriangles(rect, idx, stamp);
    RasterVertex layer[4] = {{0, 0, 0, 0}, {128, 0, 1, 0}, {128, 128, 1, 1}, {0, 128, 0, 1}};
    r.DrawTriangles(layer, idx, plain);
    t = t > 60.0f ? 0.0f : t + 1.0f;
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_Render128x128)->Unit(benchmark::kMicrosecond);

void BM_PngEncode1024x768(benchmark::State& state) {
  ColorBuffer picture(1024, 768);
  std::uint32_t seed = 7;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      // Noise of 0 to 15 on red keeps the gradients from compressing unrealistically well; near
      // the right edge the sum passes 255 and wraps.
      std::uint8_t noise = static_cast<std::uint8_t>(Next(seed) & 15);
      picture.At(x, y) = {static_cast<std::uint8_t>(x / 4 + noise), static_cast<std::uint8_t>(y / 3),
                          static_cast<std::uint8_t>((x + y) / 8), 255};
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png = PngCodec::Encode(picture, true);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
