#include "engine/engine_startup.h"

#include <utility>
#include <vector>

#include "engine/engine.h"

namespace engine {

namespace {
std::vector<EngineStartup::Step>& Steps() {
  static std::vector<EngineStartup::Step> steps;
  return steps;
}
}  // namespace

bool EngineStartup::Add(Step step) {
  Steps().push_back(std::move(step));
  return true;
}

void EngineStartup::RunAll(Engine& engine) {
  for (const Step& step : Steps()) {
    try {
      step(engine);
    } catch (...) {
      engine.ReportException("engine start-up", std::current_exception());
    }
  }
}

}  // namespace engine
