#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

// Loads a scene of the build list once its object has been active for `delay` seconds.
class LoadSceneOnTimer : public Component {
  ENGINE_BUILTIN_CLASS(LoadSceneOnTimer, Component)

 public:
  std::string sceneName;  // used when not empty
  int buildIndex = 1;
  float delay = 1.0f;
  bool additive = false;

  static void Describe(ComponentBuilder<LoadSceneOnTimer>& d);

 protected:
  void OnFrame() override;

 private:
  float elapsed_ = 0;
  bool done_ = false;
};

}  // namespace engine
