#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class AudioSource;

// Moves every enabled audio source on in frame time after the frame's logic, and removes the objects
// of finished one-off sources.
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(Engine& engine) : engine_(engine) {}
  int order() const override { return 200; }
  void OnFrameUpdate() override;

  void Add(AudioSource& source);
  void Drop(AudioSource& source);
  // The enabled sources, in the order they were enabled.
  std::vector<AudioSource*> sources() const;

 private:
  Engine& engine_;
  std::vector<Handle<AudioSource>> sources_;
};

}  // namespace engine
