// The erasing layer and the persistent draw materials side by side with their peers, each iteration
// doing the same pixel work on both sides in the same run.
//
// BM_ErasingFrame: one engine frame of a 1024 × 1024 erasing layer (the short-lived stamps of a moving
// tool, the completion render over a dark background and one of the nine block measurements) against
// pixman adding the same stamps into an a8 stroke image and compositing the picture, then the dark
// background through the strokes, into the target. Counters: milliseconds of each and
// ratio_vs_pixman (engine / pixman, lower is better).
//
// BM_CombineMasks: PersistantDrawMaterials::CombineAndSaveMasks of three 1024 × 1024 masks against a
// plain loop applying the same red rule over the same pixels; counter ratio_vs_loop.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "animation/draw_layer_shaders.h"
#include "animation/erase_layer.h"
#include "animation/persistant_draw_materials.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/layer_names.h"
#include "engine/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"
#include "framework/tool.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// The pixman side has literals worked out from this size: 112 and 480 below assume a centre at
// pixel 512, so a new side needs new offsets too. It also serves as the a8 image's row stride,
// which pixman wants as a multiple of 4 bytes.
constexpr int kSide = 1024;
// The pixman side's disc is a fixed 64 pixels wide, matching these stamps at the tool's scale, so
// the two sides only draw the same area while this, kToolScale and the disc agree.
constexpr int kStampSide = 128;
constexpr float kToolScale = 1.0f;  // stamps 64 pixels wide
constexpr float kStep = 0.2f;       // the tool moves 20 pixels a frame

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Makes a square gradient texture, or with round a disc of it on transparent black. The seed
// shifts the red channel, which wraps past 255.
std::shared_ptr<Texture2D> Filled(int side, bool round, std::uint32_t seed) {
  auto t = std::make_shared<Texture2D>(side, side);
  std::vector<Color32> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Distances are taken from pixel centres. For side 128 the limit is 128 × 128 × 0.25 = 4096,
      // a radius of 64: the corner pixel has 63.5² × 2 = 8064.5 and stays transparent.
      const float dx = static_cast<float>(x) + 0.5f - side * 0.5f, dy = static_cast<float>(y) + 0.5f - side * 0.5f;
      const bool inside = !round || dx * dx + dy * dy <= side * side * 0.25f;
      pixels[static_cast<std::size_t>(y * side + x)] =
          inside ? Color32(static_cast<std::uint8_t>(x + seed), static_cast<std::uint8_t>(y), 200, 255)
                 : Color32(0, 0, 0, 0);
    }
  t->SetPixels32(pixels);
  t->filterMode = FilterMode::Point;
  t->Apply();
  return t;
}

void BM_ErasingFrame(benchmark::State& state) {
  Engine engine;
  if (const char* threads = std::getenv("ERASE_LAYER_BENCH_THREADS"))
    engine.GetModule<RenderModule>().SetThreadCount(std::atoi(threads));
  Kestrova::DrawLayerShaders::EnsureRegistered();
  // The templates are left inactive, since they serve only as sources for the layer and are not
  // scene content themselves.
  auto stamp = [](const char* name, bool round) {
    auto o = Object::Create(name);
    o->SetLayer(LayerNames::NameToLayer("Draw"));
    o->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(Filled(kStampSide, round, 0), Rect(0, 0, kStampSide, kStampSide));
    o->SetActive(false);
    return o;
  };
  auto circle = stamp("circle", true);
  auto rect = stamp("rect", false);
  auto picture = Filled(kSide, false, 3);
  auto reference = Object::Create("picture");
  // At 100 pixels per unit with the pivot in the middle, the picture spans -5.12 to 5.12 units, so
  // the tool's path from -4 to 4 stays on it.
  reference->AddComponent<SpriteRenderer>()->sprite =
      Sprite::Create(picture, Rect(0, 0, kSide, kSide), Vector2(0.5f, 0.5f), 100.0f);
  reference->AddComponent<Vantor::PlayObj>();
  auto toolObject = Object::Create("tool");
  auto* tool = toolObject->AddComponent<Vantor::Tool>();
  tool->toolScale = kToolScale;
  auto o = Object::Create("scrub");
  // The object stays inactive until the layer has its picture, templates, cameras and threshold,
  // so it is first activated fully wired.
  o->SetActive(false);
  o->AddComponent<MeshRenderer>();
  auto* layer = o->AddComponent<EraseLayer>();
  layer->referenceSprite = reference;
  layer->circleTemplate = circle;
  layer->rectTemplate = rect;
  auto camera = [](const char* name, CameraClearFlags clear, int mask, Color background) {
    auto c = Object::Create(name)->AddComponent<Camera>();
    c->clearFlags = clear;
    c->cullingMask = mask;
    c->backgroundColor = background;
    return c->HandleAs<Camera>();
  };
  // Clearing nothing keeps the strokes of earlier frames, so only the new stamps need drawing; the
  // completion camera instead starts from opaque black each time.
  layer->eraseCamera = camera("erase", CameraClearFlags::Nothing, 1 << 9, Color(0, 0, 0, 0));
  layer->completionCamera = camera("completion", CameraClearFlags::SolidColor, 1 << 8, Color(0, 0, 0, 1));
  layer->completionThresh = 100;  // measures for ever
  o->SetActive(true);
  // One untimed frame runs with the tool still idle, which keeps first-frame work out of the
  // measurement.
  engine.Step(1.0f / 60.0f);
  tool->active = true;

  // The pixman side: an a8 stroke image, the picture, a dark target.
  std::vector<std::uint32_t> picturePixels(kSide * kSide), targetPixels(kSide * kSide);
  std::vector<std::uint8_t> strokePixels(kSide * kSide);
  for (int i = 0; i < kSide * kSide; ++i) {
    const Color32 c = picture->texels().pixels[static_cast<std::size_t>(i)];
    // Packs opaque a8r8g8b8: the picture's first pixel is red 3, green 0, blue 200 and becomes
    // 0xFF0300C8.
    picturePixels[static_cast<std::size_t>(i)] =
        0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  // pixman draws straight into the vectors' memory and does not own it, so the vectors must
  // neither be resized nor destroyed while the images live.
  pixman_image_t* peerPicture =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, picturePixels.data(), kSide * 4);
  pixman_image_t* peerStrokes =
      pixman_image_create_bits(PIXMAN_a8, kSide, kSide, reinterpret_cast<std::uint32_t*>(strokePixels.data()), kSide);
  pixman_image_t* peerTarget = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, targetPixels.data(), kSide * 4);
  std::vector<std::uint8_t> disc(64 * 64);
  // A hard-edged disc of radius 32 about pixel (32, 32): (0, 32) gives 1024 and is inside, (0, 0)
  // gives 2048 and is outside.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      disc[static_cast<std::size_t>(y * 64 + x)] = (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 1024 ? 255 : 0;
  pixman_image_t* peerDisc =
      pixman_image_create_bits(PIXMAN_a8, 64, 64, reinterpret_cast<std::uint32_t*>(disc.data()), 64);
  pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
  pixman_color_t black{0, 0, 0, 0xffff};
  pixman_image_t* solidWhite = pixman_image_create_solid_fill(&white);
  pixman_image_t* solidBlack = pixman_image_create_solid_fill(&black);

  double engineMs = 0, pixmanMs = 0;
  int frame = 0;
  for (auto _ : state) {
    // The path repeats after 8 units, about every 40 frames, so a long run never carries the tool
    // off the picture.
    const float offset = std::fmod(static_cast<float>(frame) * kStep, 8.0f);
    tool->transform().SetPosition(Vector3(-4.0f + offset, 0, 0));
    const auto t0 = Clock::now();
    engine.Step(1.0f / 60.0f);
    const auto t1 = Clock::now();
    // The tool's x in pixels: 512 + (offset - 4) × 100. At frame 10 the offset is 2, the tool is
    // at -2 and this is 312.
    const int px = static_cast<int>(offset * 100.0f) + 112;
    // Each disc is centred on row 512 and trails the one before by 20 pixels. At frame 0 the last
    // starts at 112 - 32 - 100 = -20, and pixman clips what lies outside. ADD saturates at 255, so
    // overlapping stamps stay fully opaque, and the strokes are kept from frame to frame.
    for (int stamps = 0; stamps < 6; ++stamps)  // the stamps of the last 0.1 s
      pixman_image_composite32(PIXMAN_OP_ADD, solidWhite, peerDisc, peerStrokes, 0, 0, 0, 0, px - 32 - stamps * 20, 480,
                               64, 64);
    // A bar as long as one frame's movement joins the previous position to the current one.
    pixman_image_composite32(PIXMAN_OP_ADD, solidWhite, nullptr, peerStrokes, 0, 0, 0, 0, px - 20, 480, 20, 64);
    const pixman_box32_t all{0, 0, kSide, kSide};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, peerTarget, &black, 1, &all);
    pixman_image_composite32(PIXMAN_OP_OVER, peerPicture, nullptr, peerTarget, 0, 0, 0, 0, 0, 0, kSide, kSide);
    // The strokes act as the mask for solid black, so the picture turns dark exactly where it was
    // rubbed. This has to follow the picture, which is opaque and would cover it.
    pixman_image_composite32(PIXMAN_OP_OVER, solidBlack, peerStrokes, peerTarget, 0, 0, 0, 0, 0, 0, kSide, kSide);
    const auto t2 = Clock::now();
    engineMs += Milliseconds(t1 - t0);
    pixmanMs += Milliseconds(t2 - t1);
    ++frame;
  }
  for (pixman_image_t* image : {peerPicture, peerStrokes, peerTarget, peerDisc, solidWhite, solidBlack})
    pixman_image_unref(image);
  state.counters["engine_ms"] = engineMs / frame;
  state.counters["pixman_ms"] = pixmanMs / frame;
  // Both totals cover the same frames, so their quotient equals the ratio of the means.
  state.counters["ratio_vs_pixman"] = engineMs / pixmanMs;
}
// The library's own time includes both sides; the engine's cost alone is in the counters.
BENCHMARK(BM_ErasingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CombineMasks(benchmark::State& state) {
  Engine engine;
  auto o = Object::Create("materials");
  o->SetActive(false);
  auto* materials = o->AddComponent<PersistantDrawMaterials>();
  std::vector<std::shared_ptr<Texture2D>> masks;
  for (std::uint32_t m = 0; m < 3; ++m) {
    auto t = std::make_shared<Texture2D>(kSide, kSide);
    std::vector<Color32> pixels(kSide * kSide);
    std::uint32_t seed = 11 + m;
    for (auto& c : pixels) {
      // Fixed seeds and wrapping 32-bit arithmetic give the same three masks on every run.
      seed = seed * 1664525u + 1013904223u;
      // The top four bits choose the case: 0 to 4 give full red, 5 to 9 a varying red, 10 to 15
      // none. All outcomes of the combining rule therefore occur, in a mix that is hard to
      // predict.
      const std::uint8_t red = (seed >> 28) < 5 ? 255 : (seed >> 28) < 10 ? static_cast<std::uint8_t>(seed >> 8) : 0;
      c = Color32(red, 1, 2, red);
    }
    t->SetPixels32(pixels);
    t->Apply();
    masks.push_back(t);
  }
  double combineMs = 0, loopMs = 0;
  bool agree = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    materials->CombineAndSaveMasks(masks);
    const auto t1 = Clock::now();
    // The copy of the first mask is timed as part of the loop's work, and keeps the masks
    // unchanged for the next iteration.
    std::vector<Color32> result = masks[0]->texels().pixels;
    for (std::size_t m = 1; m < masks.size(); ++m) {
      const Color32* further = masks[m]->texels().pixels.data();
      // The whole pixel is taken, not just its red, and a later mask wins until red reaches 255.
      // Reds 100, 40, 255 end as 255 by way of 40; 255, 40 stays 255; 100, 0 stays 100. The masks
      // must be applied in order.
      for (std::size_t i = 0; i < result.size(); ++i)
        if (result[i].r < 255 && further[i].r > 0) result[i] = further[i];
    }
    benchmark::DoNotOptimize(result.data());
    const auto t2 = Clock::now();
    combineMs += Milliseconds(t1 - t0);
    loopMs += Milliseconds(t2 - t1);
    // Compared after the clock is read, so the check costs neither side. One mismatch leaves agree
    // false for the rest of the run.
    agree = agree && materials->combinedMasks.back().rt->texels().pixels == result;
    // Dropping the saved result keeps the list from growing with the iterations.
    materials->combinedMasks.clear();
  }
  state.counters["combine_ms"] = combineMs / static_cast<double>(state.iterations());
  state.counters["loop_ms"] = loopMs / static_cast<double>(state.iterations());
  state.counters["ratio_vs_loop"] = combineMs / loopMs;
  // The ratio compares like with like only when this is 1, meaning every iteration matched pixel
  // for pixel.
  state.counters["results_agree"] = agree ? 1 : 0;
}
BENCHMARK(BM_CombineMasks)->Unit(benchmark::kMillisecond);

}  // namespace
