#pragma once

#include "templates/play/template52_tool.h"

namespace Vantor {

// Cuts strands: the scene's slicing controller, given the scissors as its tool, cuts along the
// scissors' working point. Touching a strand plays the cutting sound.
class Template52Scissors : public Template52Tool {
  ENGINE_CLASS(Template52Scissors, Template52Tool)

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
