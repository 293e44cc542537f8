// The slicing package's cut: one cut of a 64-vertex concave outline (the split, the triangles with
// their texture coordinates and the two piece objects) against the polygon clipper's own two
// intersections of the same outline with the same half-planes, in the same run; and a swipe across
// a row of 20 objects, in pieces a second.

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "engine/slicing/slicer.h"
#include "engine/slicing/slicing_controller.h"

namespace {

using engine::Vector2;

// A star of 32 points: 64 vertices, concave at every inner corner.
std::vector<Vector2> Star(float outer, float inner) {
  std::vector<Vector2> loop;
  for (int i = 0; i < 64; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = static_cast<float>(i) * 3.14159265f * 2.0f / 64.0f;
    loop.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return loop;
}

engine::slicing::Slicer* StarObject(const std::shared_ptr<engine::Texture2D>& texture, float x = 0) {
  auto obj = engine::Object::Create("Star");
  obj->transform().SetPosition(engine::Vector3(x, 0, 0));
  auto* slicer = obj->AddComponent<engine::slicing::Slicer>();
  slicer->outline = {Star(0.5f, 0.3f)};
  slicer->virtualSpriteRenderer.texture = texture;
  slicer->uvMapping.offset = Vector2(0.5f, 0.5f);
  return slicer;
}

// The same work for the clipper alone: the outline and both half-planes, as whole numbers.
struct ClipperPeer {
  ClipperLib::Path subject, left, right;
  ClipperPeer() {
    const auto toInt = [](const std::vector<Vector2>& path) {
      ClipperLib::Path out;
      for (const Vector2& p : path)
        out.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * 1048576.0)),
                         static_cast<ClipperLib::cInt>(std::llround(p.y * 1048576.0)));
      return out;
    };
    subject = toInt(Star(0.5f, 0.3f));
    left = toInt({{-5, 0.05f}, {5, 0.05f}, {5, 5}, {-5, 5}});
    right = toInt({{-5, 0.05f}, {-5, -5}, {5, -5}, {5, 0.05f}});
  }
  std::size_t Run() const {
    ClipperLib::Paths a, b;
    ClipperLib::Clipper c;
    c.AddPath(subject, ClipperLib::ptSubject, true);
    c.AddPath(left, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctIntersection, a, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    c.Clear();
    c.AddPath(subject, ClipperLib::ptSubject, true);
    c.AddPath(right, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctIntersection, b, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    return a.size() + b.size();
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_OneCut(benchmark::State& state) {
  engine::Engine engine;
  auto texture = std::make_shared<engine::Texture2D>(64, 64);
  const ClipperPeer peer;
  double ours = 0, theirs = 0;
  std::int64_t cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::slicing::Slicer* slicer = StarObject(texture);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    auto pieces = slicer->Cut(Vector2(-1, 0.05f), Vector2(1, 0.05f));
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(peer.Run());
    const auto t2 = std::chrono::steady_clock::now();
    ours += Seconds(t1 - t0);
    theirs += Seconds(t2 - t1);
    ++cuts;
    state.PauseTiming();
    if (pieces.size() != 2) state.SkipWithError("the cut made no pieces");
    for (auto& p : pieces) engine::RemoveImmediate(p.get());
    engine::RemoveImmediate(&slicer->object());
    engine.Step(0);
    state.ResumeTiming();
  }
  state.counters["cut_us"] = ours / static_cast<double>(cuts) * 1e6;
  state.counters["clipper_us"] = theirs / static_cast<double>(cuts) * 1e6;
  state.counters["cut_over_clipper"] = ours / theirs;
}
BENCHMARK(BM_OneCut)->Unit(benchmark::kMicrosecond);

void BM_SwipeAcrossTwentyObjects(benchmark::State& state) {
  engine::Engine engine;
  auto texture = std::make_shared<engine::Texture2D>(64, 64);
  auto controllerObject = engine::Object::Create("Slicing");
  auto* controller = controllerObject->AddComponent<engine::slicing::SlicingController>();
  std::int64_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<engine::slicing::Slicer*> row;
    for (int i = 0; i < 20; ++i) row.push_back(StarObject(texture, static_cast<float>(i) * 1.5f - 15.0f));
    state.ResumeTiming();
    // One frame's step of the finger after another, left to right through the row.
    for (float x = -16.0f; x < 16.0f; x += 0.2f) controller->CutAlong(Vector2(x, 0.05f), Vector2(x + 0.2f, 0.07f));
    state.PauseTiming();
    for (auto* s : engine.FindComponentsOfType<engine::slicing::Slicer>())
      if (s->object().name().find(" piece ") != std::string::npos) ++pieces;
    for (auto* s : row) engine::RemoveImmediate(&s->object());
    for (auto* s : engine.FindComponentsOfType<engine::slicing::Slicer>()) engine::RemoveImmediate(&s->object());
    engine.Step(0);
    state.ResumeTiming();
  }
  state.counters["pieces_per_second"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SwipeAcrossTwentyObjects)->Unit(benchmark::kMillisecond);

}  // namespace
