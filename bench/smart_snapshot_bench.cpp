// The smart-object snapshot at a 2400 × 1080 screen (an off-screen target of 3413 × 1536): the whole
// render of a group of items filling the target's height (target: under 500 ms), split by step (the
// layout and bounds, the two renders, the two read-backs, the alpha rebuild with the picture's texture,
// the PNG, the file), and the alpha rebuild against a plain per-pixel copy of the same two images
// into a buffer of the same size (target: a ratio of at most 1.5).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "animation/smart_object_generator_template45.h"
#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<engine::Engine> MakeEngine(const fs::path& folder) {
  engine::EngineOptions options;
  options.gameFolder = folder / "game";
  options.appFolder = folder / "app";
  auto e = std::make_unique<engine::Engine>(options);
  e->screen().width = 2400;
  e->screen().height = 1080;
  Kestrova::SavedData::Init();
  return e;
}

std::shared_ptr<engine::Sprite> Picture(int w, int h) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * w + x] =
          engine::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, (x + y) % 3 ? 255 : 128);
  texture->SetPixels32(pixels);
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

void BM_Snapshot(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "smart_snapshot_bench";
  auto e = MakeEngine(folder);
  auto smartObject = engine::Object::Create("smart");
  auto* smart = smartObject->AddComponent<Vantor::PlayObj>();
  smart->subtype = Vantor::ObjectSubType::TYPE_SMART_OBJECT;
  smart->imgID = 1;
  e->Step(1.0f / 60);
  const auto sprite = Picture(1700, 1500);  // 17 × 15 units: about 1700 × 1500 pixels of picture
  SmartObjectRenderer::StepTimes sum;
  for (auto _ : state) {
    auto item = engine::Object::Create("item");
    item->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    auto generator = engine::Object::Create("smart_obj_generator");
    auto* renderer = generator->AddComponent<SmartObjectGeneratorTemplate45>();
    renderer->GenerateSmart(smart->HandleAs<Vantor::PlayObj>(), {item});
    state.PauseTiming();
    const SmartObjectRenderer::StepTimes& t = renderer->lastStepTimes();
    sum.layout += t.layout;
    sum.render += t.render;
    sum.readBack += t.readBack;
    sum.rebuild += t.rebuild;
    sum.encode += t.encode;
    sum.write += t.write;
    engine::RemoveImmediate(generator.get());
    if (auto* g = engine::Object::Find("smartGenerator")) engine::RemoveImmediate(g);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layout_ms"] = sum.layout / n;
  state.counters["renders_ms"] = sum.render / n;
  state.counters["read_backs_ms"] = sum.readBack / n;
  state.counters["alpha_rebuild_ms"] = sum.rebuild / n;
  state.counters["png_ms"] = sum.encode / n;
  state.counters["write_ms"] = sum.write / n;
  e.reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<engine::Color32> Image(int seed) {
  std::vector<engine::Color32> pixels(3413u * 1536u);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = engine::Color32(static_cast<std::uint8_t>(i * 7 + seed), static_cast<std::uint8_t>(i >> 3),
                                static_cast<std::uint8_t>(seed), 255);
  return pixels;
}

// Both sides on the same two images in the same run; "ratio" is the rebuild's time over the copy's.
void BM_AlphaRebuildAgainstCopy(benchmark::State& state) {
  const auto black = Image(1), white = Image(200);
  std::vector<engine::Color32> out(black.size()), rebuilt(black.size());
  double copy = 0, rebuild = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = engine::Color32(black[i].r, white[i].g, black[i].b, white[i].a);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    const auto t1 = std::chrono::steady_clock::now();
    SmartObjectGeneratorTemplate45::RebuildAlpha(black, white, rebuilt);
    benchmark::DoNotOptimize(rebuilt.data());
    benchmark::ClobberMemory();
    const auto t2 = std::chrono::steady_clock::now();
    copy += std::chrono::duration<double>(t1 - t0).count();
    rebuild += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["copy_ms"] = copy / n * 1000;
  state.counters["rebuild_ms"] = rebuild / n * 1000;
  state.counters["ratio"] = copy > 0 ? rebuild / copy : 0;
}
BENCHMARK(BM_AlphaRebuildAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
