#pragma once

#include "framework/template.h"

namespace Vantor {

// The template of a plain scene: everything in it is played by the scene's own play objects, and the
// scene ends when the child presses its next button ("btn_next"), through the base end sequence.
class Template49 : public Template {
  ENGINE_CLASS(Template49, Template)

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
