// The drawing layer side by side with its peers, each iteration doing the same pixel work on both
// sides in the same run.
//
// BM_PaintingFrame: one engine frame of four 512 × 512 layers, each painted by its own tool (a circle
// and a bridging rectangle stamped into its stroke texture), its completion camera rendering the
// layer, and one CPU measuring step each; against pixman adding the same stamp masks into a8 stroke
// images and compositing each picture through its strokes into a cleared target. Counters: the
// engine's and pixman's milliseconds a frame and ratio_vs_pixman (engine / pixman, lower is better).
//
// BM_AlphaPixelCount: ImageAnalyzer::GetAlphaPixelCount of a 1024 × 1024 texture against a plain
// loop counting alpha > 0 over the same bytes; counter ratio_vs_loop.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "animation/draw_layer.h"
#include "animation/draw_layer_shaders.h"
#include "animation/image_analyzer.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/layer_names.h"
#include "engine/object.h"
#include "engine/render/compute_shader_registry.h"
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

constexpr int kSide = 512;
constexpr int kLayers = 4;
constexpr int kStampSide = 128;
constexpr float kToolScale = 0.5f;  // stamps 50 pixels wide
constexpr float kStep = 0.2f;       // the tool moves 20 pixels a frame

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// An opaque disc on a transparent ground: for side 512 the squared radius must stay below 52428,
// so it reaches about 228 pixels from the centre. The seed shifts the red channel, which wraps at
// 256, so the layers get different pictures.
std::shared_ptr<Texture2D> Picture(int side, std::uint32_t seed) {
  auto t = std::make_shared<Texture2D>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = (x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) < side * side / 5;
      t->SetPixel32(x, y,
                    Color32(static_cast<std::uint8_t>(x + seed), static_cast<std::uint8_t>(y), 90, inside ? 255 : 0));
    }
  t->filterMode = FilterMode::Point;
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> StampPicture(bool round) {
  auto t = std::make_shared<Texture2D>(kStampSide, kStampSide);
  for (int y = 0; y < kStampSide; ++y)
    for (int x = 0; x < kStampSide; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 64.0f, dy = static_cast<float>(y) + 0.5f - 64.0f;
      const bool inside = !round || dx * dx + dy * dy <= 64.0f * 64.0f;
      t->SetPixel32(x, y, inside ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 0));
    }
  t->filterMode = FilterMode::Point;
  t->Apply();
  return t;
}

// The object is left inactive because the layers receive it as a template, not as a part of the
// scene. One template is shared by all four layers.
Handle<Object> StampTemplate(const char* name, const char* layer, bool round) {
  auto o = Object::Create(name);
  o->SetLayer(LayerNames::NameToLayer(layer));
  o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(StampPicture(round), Rect(0, 0, kStampSide, kStampSide));
  o->SetActive(false);
  return o;
}

Handle<Camera> MakeCamera(const char* name, CameraClearFlags clear, int mask) {
  auto o = Object::Create(name);
  auto* camera = o->AddComponent<Camera>();
  camera->clearFlags = clear;
  camera->cullingMask = mask;
  camera->backgroundColor = Color(0, 0, 0, 0);
  return camera->HandleAs<Camera>();
}

// The pixman side of one layer: an a8 stroke image, the picture and the completion target.
struct PixmanLayer {
  // The pixman images work directly on these vectors' memory, so the vectors must neither be
  // resized nor freed while the images exist. The destructor's body releases the images first; the
  // vectors go afterwards.
  std::vector<std::uint32_t> picturePixels, targetPixels;
  std::vector<std::uint8_t> strokePixels;
  pixman_image_t* picture = nullptr;
  pixman_image_t* strokes = nullptr;
  pixman_image_t* target = nullptr;

  explicit PixmanLayer(const Texture2D& source)
      : picturePixels(kSide * kSide), targetPixels(kSide * kSide), strokePixels(kSide * kSide) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Color32 c = source.GetPixel32(x, y);
        // Premultiplies a channel by alpha, the form pixman's OVER expects: alpha 255 keeps the
        // value and alpha 0 turns it to 0.
        const auto pre = [&](std::uint8_t v) { return static_cast<std::uint32_t>(v * c.a / 255); };
        picturePixels[static_cast<std::size_t>(y * kSide + x)] =
            (static_cast<std::uint32_t>(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
      }
    picture = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, picturePixels.data(), kSide * 4);
    // One byte a pixel, so the stride is 512 bytes, already a whole number of 32-bit words.
    strokes =
        pixman_image_create_bits(PIXMAN_a8, kSide, kSide, reinterpret_cast<std::uint32_t*>(strokePixels.data()), kSide);
    target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, targetPixels.data(), kSide * 4);
  }
  ~PixmanLayer() {
    pixman_image_unref(picture);
    pixman_image_unref(strokes);
    pixman_image_unref(target);
  }
  // A copy would release the same three images twice, and they would still point into the first
  // object's vectors.
  PixmanLayer(const PixmanLayer&) = delete;
  PixmanLayer& operator=(const PixmanLayer&) = delete;
};

// Builds four layers with a tool, a picture and two cameras each, plus a pixman peer for each
// picture. An iteration moves the tools, times one engine step, then times the same stamps and
// composite in pixman. The benchmark's own time covers both sides, so the counters are what tells
// them apart.
void BM_PaintingFrame(benchmark::State& state) {
  Engine engine;
  if (const char* threads = std::getenv("DRAW_LAYER_BENCH_THREADS"))
    engine.GetModule<RenderModule>().SetThreadCount(std::atoi(threads));
  ComputeShaderRegistry::SetSupportsComputeShaders(false);  // the CPU measuring step
  Kestrova::DrawLayerShaders::EnsureRegistered();
  auto drawCircle = StampTemplate("draw_circle", "Draw", true);
  auto drawRect = StampTemplate("draw_rect", "Draw", false);
  auto eraseCircle = StampTemplate("erase_circle", "Erase", true);
  auto eraseRect = StampTemplate("erase_rect", "Erase", false);

  std::vector<DrawLayer*> layers;
  std::vector<Vantor::Tool*> tools;
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < kLayers; ++i) {
    // Layers stand 10 units apart while a picture is 5.12 units wide, so neighbours do not
    // overlap.
    const float x = static_cast<float>(i) * 10.0f;
    pictures.push_back(Picture(kSide, static_cast<std::uint32_t>(i * 40)));
    auto reference = Object::Create("picture");
    reference->transform().SetPosition(Vector3(x, 0, 0));
    reference->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(pictures.back(), Rect(0, 0, kSide, kSide), Vector2(0.5f, 0.5f), 100.0f);
    reference->AddComponent<Vantor::PlayObj>();
    auto o = Object::Create("layer");
    // Kept inactive until the references, cameras and threshold are set, so the layer becomes
    // active with everything in place.
    o->SetActive(false);
    o->AddComponent<MeshRenderer>();
    auto* layer = o->AddComponent<DrawLayer>();
    layer->referenceSprite = reference;
    layer->drawCircleTemplate = drawCircle;
    layer->drawRectTemplate = drawRect;
    layer->eraseCircleTemplate = eraseCircle;
    layer->eraseRectTemplate = eraseRect;
    // Clearing nothing lets strokes add up from frame to frame. The completion camera below is
    // cleared to transparent instead, and its mask 1 << 8 selects layer 8 alone.
    layer->cam = MakeCamera("stroke", CameraClearFlags::Nothing, 0);
    layer->completionCamera = MakeCamera("completion", CameraClearFlags::SolidColor, 1 << 8);
    layer->shouldCheckIfDone = true;
    layer->completionThresh = 100;  // measures for ever
    o->SetActive(true);
    layers.push_back(layer);
    auto t = Object::Create("tool");
    t->transform().SetPosition(Vector3(x - 2, 0, 0));
    auto* tool = t->AddComponent<Vantor::Tool>();
    tool->toolScale = kToolScale;
    tools.push_back(tool);
  }
  engine.Step(1.0f / 60.0f);
  // Each layer follows its own tool, so every layer paints in every frame.
  for (int i = 0; i < kLayers; ++i) {
    layers[i]->allTools = {tools[i]->HandleAs<Vantor::Tool>()};
    tools[i]->active = true;
  }

  std::vector<std::unique_ptr<PixmanLayer>> peers;
  for (int i = 0; i < kLayers; ++i) peers.push_back(std::make_unique<PixmanLayer>(*pictures[i]));
  std::vector<std::uint8_t> circleMask(52 * 50);  // rows of 52 bytes: pixman strides are whole words
  // A disc of radius 25 around (25, 25): x = 0 on the middle row gives exactly 625 and is still
  // inside. The last two bytes of each row are padding and stay 0.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      circleMask[static_cast<std::size_t>(y * 52 + x)] = (x - 25) * (x - 25) + (y - 25) * (y - 25) <= 625 ? 255 : 0;
  pixman_image_t* circle =
      pixman_image_create_bits(PIXMAN_a8, 50, 50, reinterpret_cast<std::uint32_t*>(circleMask.data()), 52);
  pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
  pixman_image_t* solid = pixman_image_create_solid_fill(&white);
  pixman_color_t clear{0, 0, 0, 0};

  double engineMs = 0, pixmanMs = 0;
  int frame = 0;
  for (auto _ : state) {
    // The sweep covers 4 units and starts again about every 20 frames: frame 5 gives 1.0, which
    // puts the tool 1 unit left of its layer's centre.
    const float offset = std::fmod(static_cast<float>(frame) * kStep, 4.0f);
    for (int i = 0; i < kLayers; ++i)
      tools[i]->transform().SetPosition(Vector3(static_cast<float>(i) * 10.0f - 2.0f + offset, 0, 0));
    const auto t0 = Clock::now();
    engine.Step(1.0f / 60.0f);
    const auto t1 = Clock::now();
    // The tool's x in picture pixels: 2 units left of the centre is 256 - 200 = 56, and an offset
    // of 1.0 gives 156. With the offset below 4, the 50-pixel stamp stays inside the 512-pixel
    // image.
    const int px = static_cast<int>(offset * 100.0f) + 56;
    for (auto& peer : peers) {
      // ADD saturates at 255, so stamping a covered pixel again leaves it covered. Row 231 plus 25
      // puts the stamp's middle on row 256.
      pixman_image_composite32(PIXMAN_OP_ADD, solid, circle, peer->strokes, 0, 0, 0, 0, px - 25, 231, 50, 50);
      // The rectangle fills the 20 pixels travelled since the previous frame, from px - 20 to px,
      // so the circles join into one stroke.
      pixman_image_composite32(PIXMAN_OP_ADD, solid, nullptr, peer->strokes, 0, 0, 0, 0, px - 20, 231, 20, 50);
      const pixman_box32_t all{0, 0, kSide, kSide};
      // The target must be emptied first, or OVER would blend onto the previous frame's result.
      pixman_image_fill_boxes(PIXMAN_OP_SRC, peer->target, &clear, 1, &all);
      // The strokes act as the mask, so the picture shows only where something has been painted.
      pixman_image_composite32(PIXMAN_OP_OVER, peer->picture, peer->strokes, peer->target, 0, 0, 0, 0, 0, 0, kSide,
                               kSide);
    }
    const auto t2 = Clock::now();
    engineMs += Milliseconds(t1 - t0);
    pixmanMs += Milliseconds(t2 - t1);
    ++frame;
  }
  pixman_image_unref(circle);
  pixman_image_unref(solid);
  state.counters["engine_ms"] = engineMs / frame;
  state.counters["pixman_ms"] = pixmanMs / frame;
  state.counters["ratio_vs_pixman"] = engineMs / pixmanMs;
  int drawn = 0;
  // Each comparison adds 0 or 1. A count above 0 shows that the first layer really painted during
  // the run.
  for (const auto& c : layers[0]->strokeTexture()->texels().pixels) drawn += c.a > 0;
  state.counters["stroke_pixels_0"] = drawn;
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Times the analyzer and a plain loop one after the other on the same texture in each iteration,
// and reports their mean times, their ratio and whether the counts match.
void BM_AlphaPixelCount(benchmark::State& state) {
  // The program has to be registered before the next line loads it by name.
  Kestrova::DrawLayerShaders::EnsureRegistered();
  Vantor::ImageAnalyzer analyzer(ComputeShaderRegistry::Load(Kestrova::DrawLayerShaders::kProgram));
  auto texture = std::make_shared<Texture2D>(1024, 1024);
  std::uint32_t seed = 7;
  std::vector<Color32> pixels(1024 * 1024);
  for (auto& c : pixels) {
    seed = seed * 1664525u + 1013904223u;
    // Bit 24 decides whether a pixel can be visible, so about half get alpha 0. The others take
    // bits 16 to 23, which may be 0 as well: seed 0x01800000 gives alpha 128 and is counted,
    // 0x01000000 gives 0 and is not.
    c = Color32(1, 2, 3, static_cast<std::uint8_t>((seed >> 24) & 1 ? seed >> 16 : 0));
  }
  texture->SetPixels32(pixels);
  texture->Apply();

  double analyzerMs = 0, loopMs = 0;
  int analyzerCount = 0, loopCount = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    analyzerCount = analyzer.GetAlphaPixelCount(texture);
    const auto t1 = Clock::now();
    const auto& texels = texture->texels().pixels;
    int n = 0;
    for (const Color32& c : texels) n += c.a > 0;
    loopCount = n;
    // Makes the count observable in every iteration, so the compiler cannot drop the loop being
    // timed.
    benchmark::DoNotOptimize(loopCount);
    const auto t2 = Clock::now();
    analyzerMs += Milliseconds(t1 - t0);
    loopMs += Milliseconds(t2 - t1);
  }
  state.counters["analyzer_ms"] = analyzerMs / static_cast<double>(state.iterations());
  state.counters["loop_ms"] = loopMs / static_cast<double>(state.iterations());
  state.counters["ratio_vs_loop"] = analyzerMs / loopMs;
  // Compares the counts of the last iteration; 1 means both sides found the same number, without
  // which the ratio would say little.
  state.counters["counts_agree"] = analyzerCount == loopCount ? 1 : 0;
}
BENCHMARK(BM_AlphaPixelCount)->Unit(benchmark::kMillisecond);

}  // namespace
