#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/drag_handler.h"

namespace Vantor {

class Template44Layer;

// The brush size slider of the brush colouring scene: a knob dragged along x between −2 and 2 of its
// parent, growing with the brush, that sets the brush of its layer from 4 (left) through 20 to 36
// (right) before the layer's own scale. A slider turned about z does not react.
class BrushSizeSlider : public engine::Component, public engine::DragHandler {
  ENGINE_CLASS(BrushSizeSlider, engine::Component)

 public:
  engine::Handle<Template44Layer> layer;

  static void Describe(engine::ComponentBuilder<BrushSizeSlider>& d) { d.Field("layer", &BrushSizeSlider::layer); }

  void OnDrag(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
