#pragma once

#include "engine/component.h"
#include "engine/math/vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the scale factor of the canvas on its object. Constant pixel size uses `scaleFactor`. Scale
// with screen size compares the screen with `referenceResolution`: matching width or height blends
// the two ratios in log space by `matchWidthOrHeight` (0 width, 1 height), so a screen twice as wide
// and as tall as the reference gets 2 whatever the blend; Expand takes the smaller ratio (the canvas
// grows past the reference), Shrink the larger.
class CanvasScaler : public Component {
  ENGINE_BUILTIN_CLASS(CanvasScaler, Component)

 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  static void Describe(ComponentBuilder<CanvasScaler>& d);

  float ComputeScaleFactor(const Vector2& screenPixels) const;
};

}  // namespace engine
