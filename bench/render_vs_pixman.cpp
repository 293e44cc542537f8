// The software renderer side by side with pixman (Debian's compositor) on the same 200 sprites of
// 128 × 128 over a 1024 × 768 frame, one thread each: axis-aligned 1:1, then rotated and scaled with
// bilinear filtering. Each iteration draws the frame on both sides; the counters give both times,
// their ratio (engine / pixman, lower is better) and how far the two last frames differ. A third
// benchmark draws the rotated frame with the engine's rasteriser threads.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/color_buffer.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/texture2d.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 200;
constexpr int kSize = 128;
constexpr Color32 kBackground{30, 60, 90, 255};

std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A disc with a soft rim: opaque inside, partly transparent at the edge, clear outside.
std::shared_ptr<Texture2D> SpriteTexture() {
  auto t = std::make_shared<Texture2D>(kSize, kSize);
  const float r = kSize * 0.5f - 2.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f, dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float alpha = std::clamp((r - d) / 6.0f, 0.0f, 1.0f);
      t->SetPixel32(x, y,
                    {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 180,
                     static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
    }
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

struct Placement {
  float cx, cy, cosine, sine, scale;
};

// The same seeded placements for both sides; rotations from a table keep maths-library differences
// out of the inputs.
std::vector<Placement> Placements(bool rotated) {
  static const float rot[4][2] = {{1.0f, 0.0f}, {0.92388f, 0.382683f}, {0.707107f, 0.707107f}, {0.382683f, 0.92388f}};
  static const float scales[4] = {0.75f, 1.0f, 1.25f, 1.5f};
  std::vector<Placement> out;
  std::uint32_t seed = 12345;
  for (int i = 0; i < kSprites; ++i) {
    const float cx = static_cast<float>(Next(seed) % kWidth), cy = static_cast<float>(Next(seed) % kHeight);
    const float* cs = rot[Next(seed) % 4];
    const float scale = scales[Next(seed) % 4];
    out.push_back(rotated ? Placement{cx, cy, cs[0], cs[1], scale} : Placement{cx, cy, 1.0f, 0.0f, 1.0f});
  }
  return out;
}

DrawList EngineList(const std::vector<Placement>& placements, const Material& material) {
  DrawList list;
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  for (const Placement& p : placements) {
    const float h = kSize * 0.5f * p.scale;
    const float c = p.cosine * h, s = p.sine * h;
    RasterVertex v[4] = {{p.cx - c + s, p.cy - s - c, 0, 0},
                         {p.cx + c + s, p.cy + s - c, 1, 0},
                         {p.cx + c - s, p.cy + s + c, 1, 1},
                         {p.cx - c - s, p.cy - s + c, 0, 1}};
    list.AddTriangles(v, idx, material);
  }
  return list;
}

// pixman's side: the same texels premultiplied (pixman composites premultiplied colour), in the same
// memory order (R, G, B, A bytes, row 0 first), so coordinates are the same numbers on both sides.
struct PixmanSide {
  std::vector<std::uint32_t> texels;
  std::vector<std::uint32_t> frame;
  pixman_image_t* source = nullptr;
  pixman_image_t* target = nullptr;

  explicit PixmanSide(const Texture2D& texture) : texels(kSize * kSize), frame(kWidth * kHeight) {
    const ColorBuffer& t = texture.texels();
    for (int i = 0; i < kSize * kSize; ++i) {
      const Color32 c = t.pixels[static_cast<std::size_t>(i)];
      auto pre = [&](std::uint8_t v) { return static_cast<std::uint32_t>(MultiplyBytes(v, c.a)); };
      texels[static_cast<std::size_t>(i)] = pre(c.r) | pre(c.g) << 8 | pre(c.b) << 16 | std::uint32_t{c.a} << 24;
    }
    source = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSize, kSize, texels.data(), kSize * 4);
    target = pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, frame.data(), kWidth * 4);
  }
  ~PixmanSide() {
    pixman_image_unref(source);
    pixman_image_unref(target);
  }

  void Draw(const std::vector<Placement>& placements, bool filtered) {
    pixman_color_t background{static_cast<std::uint16_t>(kBackground.r * 257),
                              static_cast<std::uint16_t>(kBackground.g * 257),
                              static_cast<std::uint16_t>(kBackground.b * 257), 0xFFFF};
    pixman_rectangle16_t all{0, 0, kWidth, kHeight};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &background, 1, &all);
    pixman_image_set_filter(source, filtered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (const Placement& p : placements) {
      if (!filtered) {
        // 1:1: the sprite's lower-left corner at (cx − 64, cy − 64).
        const int x = static_cast<int>(p.cx) - kSize / 2, y = static_cast<int>(p.cy) - kSize / 2;
        pixman_image_set_transform(source, nullptr);
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, x, y, kSize, kSize);
        continue;
      }
      // Frame point q maps to texel (R⁻¹(q − c)) / scale + 64.
      const double a = p.cosine / p.scale, b = p.sine / p.scale;
      pixman_transform_t t{};
      t.matrix[0][0] = pixman_double_to_fixed(a);
      t.matrix[0][1] = pixman_double_to_fixed(b);
      t.matrix[0][2] = pixman_double_to_fixed(kSize / 2.0 - (a * p.cx + b * p.cy));
      t.matrix[1][0] = pixman_double_to_fixed(-b);
      t.matrix[1][1] = pixman_double_to_fixed(a);
      t.matrix[1][2] = pixman_double_to_fixed(kSize / 2.0 - (-b * p.cx + a * p.cy));
      t.matrix[2][2] = pixman_fixed_1;
      pixman_image_set_transform(source, &t);
      const double half = kSize * 0.5 * p.scale * (std::fabs(p.cosine) + std::fabs(p.sine));
      const int x0 = std::max(0, static_cast<int>(std::floor(p.cx - half)));
      const int y0 = std::max(0, static_cast<int>(std::floor(p.cy - half)));
      const int x1 = std::min(kWidth, static_cast<int>(std::ceil(p.cx + half)));
      const int y1 = std::min(kHeight, static_cast<int>(std::ceil(p.cy + half)));
      if (x1 <= x0 || y1 <= y0) continue;
      pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    }
  }
};

// Largest channel difference and the share of pixels that differ by more than 2 levels.
void CompareFrames(benchmark::State& state, const ColorBuffer& engineFrame,
                   const std::vector<std::uint32_t>& pixmanFrame) {
  int largest = 0;
  std::size_t apart = 0;
  for (std::size_t i = 0; i < pixmanFrame.size(); ++i) {
    const Color32 e = engineFrame.pixels[i];
    const std::uint32_t p = pixmanFrame[i];
    const int d = std::max({std::abs(e.r - static_cast<int>(p & 255)), std::abs(e.g - static_cast<int>((p >> 8) & 255)),
                            std::abs(e.b - static_cast<int>((p >> 16) & 255))});
    largest = std::max(largest, d);
    if (d > 2) ++apart;
  }
  state.counters["max_channel_difference"] = largest;
  state.counters["pixels_apart_percent"] = 100.0 * static_cast<double>(apart) / static_cast<double>(pixmanFrame.size());
}

void SideBySide(benchmark::State& state, bool rotated) {
  auto texture = SpriteTexture();
  if (!rotated) texture->filterMode = FilterMode::Point;
  Material material("Sprites/Default");
  material.SetMainTexture(texture);
  const std::vector<Placement> placements = Placements(rotated);
  const DrawList list = EngineList(placements, material);
  ColorBuffer frame(kWidth, kHeight);
  PixmanSide pixman(*texture);
  double engineSeconds = 0, pixmanSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    frame.Fill(kBackground);
    Rasterizer raster(frame);
    raster.Draw(list, 1);
    benchmark::DoNotOptimize(frame.pixels.data());
    const auto t1 = Clock::now();
    pixman.Draw(placements, rotated);
    benchmark::DoNotOptimize(pixman.frame.data());
    const auto t2 = Clock::now();
    const double e = std::chrono::duration<double>(t1 - t0).count();
    engineSeconds += e;
    pixmanSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(e);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / n * 1e3;
  state.counters["pixman_ms"] = pixmanSeconds / n * 1e3;
  state.counters["ratio"] = engineSeconds / pixmanSeconds;
  CompareFrames(state, frame, pixman.frame);
}

void BM_AxisAligned(benchmark::State& state) { SideBySide(state, false); }
BENCHMARK(BM_AxisAligned)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RotatedScaledBilinear(benchmark::State& state) { SideBySide(state, true); }
BENCHMARK(BM_RotatedScaledBilinear)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rotated frame with the rasteriser's threads (one per core, up to 8).
void BM_RotatedScaledBilinearThreaded(benchmark::State& state) {
  auto texture = SpriteTexture();
  Material material("Sprites/Default");
  material.SetMainTexture(texture);
  const DrawList list = EngineList(Placements(true), material);
  ColorBuffer frame(kWidth, kHeight);
  for (auto _ : state) {
    frame.Fill(kBackground);
    Rasterizer raster(frame);
    raster.Draw(list, 0);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_RotatedScaledBilinearThreaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
