#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace Vantor {

// Keeps its object active only once every listed scene has been completed (see SetSceneCompleted);
// checked before the first frame. An empty list leaves the object active.
class DisableIfSceneIncomplete : public engine::Component {
  ENGINE_CLASS(DisableIfSceneIncomplete, engine::Component)

 public:
  std::vector<std::string> scenesToCheck;

  static void Describe(engine::ComponentBuilder<DisableIfSceneIncomplete>& d) {
    d.Field("scenesToCheck", &DisableIfSceneIncomplete::scenesToCheck);
  }

  void CheckIfScenesComplete();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
