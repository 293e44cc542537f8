#pragma once

#include "engine/math/vector2.h"
#include "templates/play/template52_tool.h"

namespace Vantor {

// Blows every strand away from itself while it is dragged, turned to face the head; at rest (and
// when no strand is left) it keeps its rotation at 0 and its particles stopped.
class Template52Dryer : public Template52Tool {
  ENGINE_CLASS(Template52Dryer, Template52Tool)

 public:
  static constexpr float DIRECTION_UPDATE = 0.1f;
  static constexpr float HAIRDRYER_OFFSET_ANGLE = -30;
  static constexpr float HAIRDRYER_INTENSITY = 0.2f;

  bool rotateDryer = true;
  engine::Vector2 direction{0, 0};

  static void Describe(engine::ComponentBuilder<Template52Dryer>& d) {
    d.Field("rotateDryer", &Template52Dryer::rotateDryer);
  }

 protected:
  void OnFrame() override;

 private:
  void Rest();
};

}  // namespace Vantor
