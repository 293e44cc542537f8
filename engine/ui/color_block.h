/*
 * Bundles a widget's state tints with their multiplier and fade time as a plain value, and
 * describes each member under its own name for use as a record inside other described types.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/type_builder.h"

namespace engine {

// The tints of a widget's target graphic per state, times `colorMultiplier`, faded in `fadeDuration`.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  // The same grey as the pressed tint; only the halved alpha sets the two apart.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  static void Describe(RecordBuilder<ColorBlock>& d) {
    d.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

}  // namespace engine
