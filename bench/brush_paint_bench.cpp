// The brush colouring layer's painting frame beside its peers, on the same work in the same run.
//
// BM_BrushFrame/<side>/<layers>: one held frame of the finger on every layer: a 100-pixel move with a
// brush of radius 20, that is 17 dabs, written into the layer's pixels and uploaded (the block the
// frame changed). Each iteration also draws the same 17 dabs with OpenCV on a copy of the same
// pixels: a filled circle into a mask and a 10/90 weighted sum over each dab's box, copied through
// the mask. Counters: layer_frame_ms (ours, per layer), opencv_ms (per layer) and ratio_vs_opencv
// (ours / OpenCV, lower is better).
// BM_BrushFrameOpenCV/<side>/<layers>: OpenCV's side alone.
// BM_BrushFrameMemcpy/<side>/<layers>: the floor: one copy of each layer's bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"
#include "templates/dressup/template44_layer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRadius = 20;
constexpr float kMove = 100;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::shared_ptr<engine::Texture2D> Picture(int side) {
  auto t = std::make_shared<engine::Texture2D>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      t->SetPixel32(x, y, engine::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255));
  t->Apply();
  return t;
}

// The stroke's two pixel points: a horizontal move through the picture's middle.
engine::Vector2 From(int side) { return engine::Vector2(static_cast<float>(side) / 2 - kMove / 2, side / 2.0f); }
engine::Vector2 To(int side) { return engine::Vector2(static_cast<float>(side) / 2 + kMove / 2, side / 2.0f); }

// The dab centres of one segment, as the layer places them.
std::vector<cv::Point> DabCentres(int side) {
  const engine::Vector2 a = From(side), b = To(side);
  const float s = engine::Vector2::Distance(a, b) / static_cast<float>(kRadius / 3);
  std::vector<cv::Point> centres;
  for (float t = 0; t <= 1; t += 1 / s) {
    const engine::Vector2 p = a + (b - a) * t;
    centres.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  return centres;
}

struct Scene {
  std::unique_ptr<engine::Engine> engine;
  std::vector<Vantor::Template44Layer*> layers;

  Scene(int side, int count) {
    engine = std::make_unique<engine::Engine>();
    auto camera = engine::Object::Create("camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(engine::Vector3(0, 0, -10));
    camera->AddComponent<engine::Camera>();
    for (int i = 0; i < count; ++i) {
      auto o = engine::Object::Create("picture");
      auto texture = Picture(side);
      const float s = static_cast<float>(side);
      o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, s, s));
      o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(s / 100, s / 100));
      o->AddComponent<Vantor::PlayObj>();
      auto* layer = o->AddComponent<Vantor::Template44Layer>();
      layers.push_back(layer);
    }
    engine->Step(1.0f / 60.0f);
    for (auto* layer : layers) {
      layer->SetColor(engine::Color(0.9f, 0.2f, 0.4f, 1));
      layer->brushWidth = kRadius;
    }
  }

  // The world point of a pixel (the pictures sit at the origin at 100 pixels per unit).
  static engine::Vector3 World(engine::Vector2 p, int side) {
    return engine::Vector3((p.x - side / 2.0f) / 100, (p.y - side / 2.0f) / 100, 0);
  }

  void PaintFrame(int side) {
    for (auto* layer : layers) {
      layer->previous_drag_position = From(side);
      layer->PaintWithPenBrush(World(To(side), side));
    }
  }
};

struct OpenCvSide {
  std::vector<cv::Mat> images;
  std::vector<cv::Point> centres;
  cv::Mat paint, mask, blended;

  OpenCvSide(int side, int count) : centres(DabCentres(side)) {
    for (int i = 0; i < count; ++i) {
      auto picture = Picture(side);
      cv::Mat m(side, side, CV_8UC4);
      std::memcpy(m.data, picture->texels().pixels.data(), static_cast<std::size_t>(side) * side * 4);
      images.push_back(m);
    }
    const int box = 2 * kRadius + 1;
    paint = cv::Mat(box, box, CV_8UC4, cv::Scalar(230, 51, 102, 255));
    mask = cv::Mat(box, box, CV_8UC1);
  }

  void PaintFrame() {
    const int box = 2 * kRadius + 1;
    for (cv::Mat& image : images)
      for (const cv::Point& c : centres) {
        const cv::Rect rect(c.x - kRadius, c.y - kRadius, box, box);
        cv::Mat roi = image(rect);
        mask.setTo(0);
        cv::circle(mask, cv::Point(kRadius, kRadius), kRadius, cv::Scalar(255), cv::FILLED);
        cv::addWeighted(paint, 0.1, roi, 0.9, 0, blended);
        blended.copyTo(roi, mask);
      }
  }
};

void BM_BrushFrame(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  Scene scene(side, count);
  OpenCvSide peer(side, count);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scene.PaintFrame(side);
    const auto t1 = Clock::now();
    peer.PaintFrame();
    const auto t2 = Clock::now();
    ours += Milliseconds(t1 - t0);
    theirs += Milliseconds(t2 - t1);
  }
  const double frames = static_cast<double>(state.iterations()) * count;
  state.counters["layer_frame_ms"] = ours / frames;
  state.counters["opencv_ms"] = theirs / frames;
  state.counters["ratio_vs_opencv"] = ours / theirs;
  state.counters["dabs"] = static_cast<double>(peer.centres.size());
}

void BM_BrushFrameOpenCV(benchmark::State& state) {
  OpenCvSide peer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    peer.PaintFrame();
    benchmark::ClobberMemory();
  }
}

void BM_BrushFrameMemcpy(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(0)) * 4;
  std::vector<std::vector<std::uint8_t>> from(static_cast<std::size_t>(state.range(1)),
                                              std::vector<std::uint8_t>(bytes, 7));
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    for (const auto& layer : from) std::memcpy(to.data(), layer.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void Cases(benchmark::internal::Benchmark* b) {
  b->Args({1024, 1})->Args({1024, 3})->Args({2048, 1})->Args({2048, 3})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_BrushFrame)->Apply(Cases);
BENCHMARK(BM_BrushFrameOpenCV)->Apply(Cases);
BENCHMARK(BM_BrushFrameMemcpy)->Apply(Cases);
