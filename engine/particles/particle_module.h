#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class ParticleSystem;

// Runs the clocks of the enabled particle systems after the frame's logic.
class ParticleModule : public EngineModule {
 public:
  explicit ParticleModule(Engine& engine) : engine_(engine) {}
  int order() const override { return 300; }
  void OnFrameUpdate() override;
  void Add(ParticleSystem& system);
  void Drop(ParticleSystem& system);

 private:
  Engine& engine_;
  std::vector<Handle<ParticleSystem>> systems_;
};

}  // namespace engine
