#pragma once

#include <vector>

#include "animation/erase_layer.h"
#include "engine/handle.h"
#include "framework/template.h"

namespace Vantor {

// The erase scene: the player rubs the erase layers out with the scene's tools; once every layer is
// done the tools are put away and the scene ends.
class Template23 : public Template {
  ENGINE_CLASS(Template23, Template)

 public:
  // Run time: the scene's active erase layers at the first frame.
  std::vector<engine::Handle<EraseLayer>> layers;

  // Every layer done: every tool of the scene disabled, then the end of play. Nothing once play ends.
  void CheckProgress();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
