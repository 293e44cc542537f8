/*
 * Keeps two process-wide lists of callbacks, filled during static initialisation and replayed in
 * registration order for each engine; a callback that throws is reported and the rest still run.
 */
#include "engine/engine_startup.h"

#include <utility>
#include <vector>

#include "engine/engine.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations from other files' static
// initialisers find the list in whatever order the files are initialised.
std::vector<EngineStartup::Step>& Steps() {
  static std::vector<EngineStartup::Step> steps;
  return steps;
}
std::vector<EngineStartup::Reset>& Resets() {
  static std::vector<EngineStartup::Reset> resets;
  return resets;
}
}  // namespace

bool EngineStartup::Add(Step step) {
  Steps().push_back(std::move(step));
  return true;
}

bool EngineStartup::AddReset(Reset reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void EngineStartup::RunAll(Engine& engine) {
  RunResets(engine);
  for (const Step& step : Steps()) {
    try {
      step(engine);
    } catch (...) {
      engine.ReportException("engine start-up", std::current_exception());
    }
  }
}

void EngineStartup::RunResets(Engine& engine) {
  for (const Reset& reset : Resets()) {
    try {
      reset();
    } catch (...) {
      engine.ReportException("engine reset", std::current_exception());
    }
  }
}

}  // namespace engine
