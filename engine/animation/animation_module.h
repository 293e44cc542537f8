#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class Component;
class Animated;

// Moves the enabled animators, clip animations and skeletons on after the frame's logic, in the
// order they were enabled.
class AnimationModule : public EngineModule {
 public:
  explicit AnimationModule(Engine& engine) : engine_(engine) {}
  int order() const override { return 100; }
  void OnFrameUpdate() override;

  void Add(Component& component);
  void Drop(Component& component);

  // The number of the frame being run, or -1 outside frames: animation started at that number does
  // not advance in that frame.
  static long long CurrentFrame();

 private:
  Engine& engine_;
  std::vector<Handle<Component>> animated_;
};

}  // namespace engine
