#pragma once

#include <functional>

namespace engine {

class Engine;

// Set-up steps that run at the end of every engine's construction: engine parts outside the core
// register their resource loaders or create their modules here. Register with ENGINE_ON_STARTUP
// in a .cpp of the part.
class EngineStartup {
 public:
  using Step = std::function<void(Engine&)>;
  static bool Add(Step step);
  static void RunAll(Engine& engine);
};

}  // namespace engine

#define ENGINE_STARTUP_CONCAT2_(a, b) a##b
#define ENGINE_STARTUP_CONCAT_(a, b) ENGINE_STARTUP_CONCAT2_(a, b)
// Runs `fn` (a callable taking Engine&) at the end of every engine's construction.
#define ENGINE_ON_STARTUP(fn) \
  static const bool ENGINE_STARTUP_CONCAT_(engineStartupStep_, __COUNTER__) = ::engine::EngineStartup::Add(fn)
