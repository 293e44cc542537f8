#pragma once

#include "engine/math/vector2.h"
#include "engine/routine.h"
#include "templates/play/template52_tool.h"

namespace Vantor {

// Turns the strands it touches along the stroke: every DIRECTION_PERIOD seconds its direction
// becomes the way from where the pointer is now back to where it was at the previous sample.
class Template52Comb : public Template52Tool {
  ENGINE_CLASS(Template52Comb, Template52Tool)

 public:
  static constexpr float DIRECTION_PERIOD = 0.2f;

  engine::Vector2 direction{0, 0};
  engine::Vector2 oldPos{0, 0};

  void Comb(Template52Layer& strand);

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine SampleDirection();
};

}  // namespace Vantor
