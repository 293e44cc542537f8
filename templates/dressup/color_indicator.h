#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

// Shows the colour the colouring templates paint with: a tinted picture, or its magic look while
// the magic colour is chosen.
class ColorIndicator : public engine::Component {
  ENGINE_CLASS(ColorIndicator, engine::Component)

 public:
  engine::Handle<engine::SpriteRenderer> colorRenderer;
  engine::Handle<engine::SpriteRenderer> magicColorRenderer;

  static void Describe(engine::ComponentBuilder<ColorIndicator>& d) {
    d.Field("colorRenderer", &ColorIndicator::colorRenderer)
        .Field("magicColorRenderer", &ColorIndicator::magicColorRenderer);
  }

  // With `magic` the magic look shows and the tint stays; otherwise the tint takes `color`, alpha
  // included.
  void SetIndicatorColor(const engine::Color& color, bool magic);

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
