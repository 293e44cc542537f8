#pragma once

#include <functional>

namespace engine {

class Engine;

// Set-up steps that run at the end of every engine's construction: engine parts outside the core
// register their resource loaders or create their modules here. Register with ENGINE_ON_STARTUP
// in a .cpp of the part.
//
// Static state (a service's statics, a cache, a registry) registers its reset with
// ENGINE_ON_STARTUP_RESET once, beside the statics: resets run before the set-up steps of every new
// engine and once more at the end of its destruction, so each engine (each test) starts clean and no
// engine's state outlives it.
class EngineStartup {
 public:
  using Step = std::function<void(Engine&)>;
  using Reset = std::function<void()>;
  static bool Add(Step step);
  static bool AddReset(Reset reset);
  // The resets, then the set-up steps.
  static void RunAll(Engine& engine);
  static void RunResets(Engine& engine);
};

}  // namespace engine

#define ENGINE_STARTUP_CONCAT2_(a, b) a##b
#define ENGINE_STARTUP_CONCAT_(a, b) ENGINE_STARTUP_CONCAT2_(a, b)
// Runs `fn` (a callable taking Engine&) at the end of every engine's construction.
#define ENGINE_ON_STARTUP(fn) \
  static const bool ENGINE_STARTUP_CONCAT_(engineStartupStep_, __COUNTER__) = ::engine::EngineStartup::Add(fn)
// Runs `fn` (a callable taking nothing: the reset of static state) as every engine starts, before
// its set-up steps, and once more as it ends.
#define ENGINE_ON_STARTUP_RESET(fn) \
  static const bool ENGINE_STARTUP_CONCAT_(engineStartupReset_, __COUNTER__) = ::engine::EngineStartup::AddReset(fn)
