#pragma once

#include <vector>

#include "engine/handle.h"
#include "framework/movable_tool.h"

namespace Vantor {

class Template21Object;

// A tool of the tap template: while it is dragged it takes the tappable objects that come within
// `toolScale` of its carry point, one per drag event. Its presence turns taps on the objects off.
class Template21Tool : public MovableTool {
  ENGINE_CLASS(Template21Tool, MovableTool)

 public:
  float toolScale = 0;  // reach around the carry point, world units
  // Run time: the objects the tool can still take.
  std::vector<engine::Handle<Template21Object>> clickables;

  static void Describe(engine::ComponentBuilder<Template21Tool>& d) {
    d.Field("toolScale", &Template21Tool::toolScale);
  }

  void OnDrag(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
