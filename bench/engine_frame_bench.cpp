// Frame cost of the engine's own work with many objects carrying a per-frame component, and the cost
// of unloading a scene of many roots. Counters: ns_per_object (one frame's time over the objects; the
// aim is at most 20 at 10,000 and at most 1.5 × that at 100,000) and unload_ms (under 20 for 30,000).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;

 protected:
  void OnFrame() override { angle += 1.0f; }
};

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  std::vector<engine::Handle<engine::Object>> objects;
  for (int i = 0; i < count; ++i) {
    auto o = engine::Object::Create("o" + std::to_string(i));
    o->AddComponent<Spinner>();
    objects.push_back(o);
  }
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Removing every root of a scene at once, as unloading it does.
void BM_UnloadRoots(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    engine::Engine engine;
    for (int i = 0; i < count; ++i) engine::Object::Create("root" + std::to_string(i))->AddComponent<Spinner>();
    engine.Step(1.0f / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    engine.scenes().UnloadEverything();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds += s;
    state.SetIterationTime(s);
  }
  state.counters["unload_ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnloadRoots)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
