// The performance tools' per-frame costs. The monitor's frame step (the frame rate, one chart
// column of 600 texels, the corner tap and the scroll) runs beside a memcpy of one whole chart
// texture (300 × 600 one-byte texels, 180 KB) in the same loop; "ratio" is step / memcpy (target:
// at most 1.5). The graph line adds one value and writes its quads at 60, 300 and 1,000 points
// (target: under 10 µs at 300).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "devtools/performance/graph_vertical_section.h"
#include "devtools/performance/performance_monitor.h"
#include "devtools/performance/ui_line_renderer.h"
#include "engine/debug_overlay.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

using Clock = std::chrono::steady_clock;

PerformanceMonitor* LiveMonitor() {
  for (PerformanceMonitor* m : engine::Engine::Current().FindComponentsOfType<PerformanceMonitor>(true))
    if (m->created) return m;
  return nullptr;
}

void BM_MonitorFrameStepAgainstTextureCopy(benchmark::State& state) {
  engine::Engine engine;
  engine::Object::Create("Monitor")->AddComponent<PerformanceMonitor>();
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  PerformanceMonitor* monitor = LiveMonitor();
  if (!monitor) {
    state.SkipWithError("no live monitor");
    return;
  }
  std::vector<unsigned char> from(300 * 600, 51), to(300 * 600);
  double stepSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    monitor->Step();
    const auto t1 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["step_us"] = stepSeconds / n * 1e6;
  state.counters["memcpy_us"] = copySeconds / n * 1e6;
  state.counters["ratio"] = stepSeconds / copySeconds;
}
BENCHMARK(BM_MonitorFrameStepAgainstTextureCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LineAddValueAndDraw(benchmark::State& state) {
  using Kestrova::PerformanceMonitor::Graph::GraphVerticalSection;
  using Kestrova::PerformanceMonitor::Graph::UILineRenderer;
  engine::Engine engine;
  auto canvas = engine::Object::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto area = engine::Object::Create("Area", canvas.get());
  area->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(400, 120));
  auto lineObject = engine::Object::Create("Line", area.get());
  lineObject->AddComponent<engine::RectTransform>();
  auto* line = lineObject->AddComponent<UILineRenderer>();
  line->dataLength = static_cast<int>(state.range(0));
  line->Init(60, nullptr);
  GraphVerticalSection low, mid, high;
  low.value = 30, low.size = 30, mid.value = 50, mid.size = 30, high.value = 60, high.size = 40;
  line->SetSections({high, mid, low});
  std::vector<engine::OverlayVertex> quads;
  float value = 0;
  for (auto _ : state) {
    engine.time().unscaledTime += line->minTimeForElement;  // one place per value
    line->AddValue(value);
    value = value > 70 ? 0 : value + 7;
    line->WriteQuads(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LineAddValueAndDraw)->Arg(60)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
