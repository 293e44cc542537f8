#pragma once

#include "templates/play/template52_tool.h"

namespace Vantor {

// Gives the strands it touches their first picture back.
class Template52HairResetter : public Template52Tool {
  ENGINE_CLASS(Template52HairResetter, Template52Tool)

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
