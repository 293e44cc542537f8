#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class VideoPlayer;

// Steps the enabled video players in unscaled frame time after the frame's logic.
class VideoModule : public EngineModule {
 public:
  explicit VideoModule(Engine& engine) : engine_(engine) {}
  int order() const override { return 250; }
  void OnFrameUpdate() override;
  void Add(VideoPlayer& player);
  void Drop(VideoPlayer& player);

 private:
  Engine& engine_;
  std::vector<Handle<VideoPlayer>> players_;
};

}  // namespace engine
