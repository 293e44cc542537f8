#pragma once

#include <algorithm>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;
class Camera;

// The enabled cameras of an engine, in creation order, so that finding the main camera does not
// scan every component.
class CameraList : public EngineModule {
 public:
  explicit CameraList(Engine&) {}
  void Add(Camera& camera);
  void Remove(Camera& camera);
  // Live entries only.
  std::vector<Camera*> cameras();

 private:
  std::vector<Handle<Camera>> cameras_;
};

}  // namespace engine
