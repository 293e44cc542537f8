// Frame cost of the engine's own work with many objects carrying a per-frame component.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/object.h"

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
}
BENCHMARK(BM_FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
