/*
 * Turns a screen size in pixels into the single scale factor that a canvas divides its size by. It
 * only computes; the canvas applies the result.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Describe(ComponentBuilder<CanvasScaler>& d) {
  d.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
  // Both ratios need positive sizes, as the logarithms below are not finite at zero; NaN fails
  // these tests too.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1.0f;
  const float rx = screen.x / referenceResolution.x;
  const float ry = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For an 800x600 reference and a 1600x600 screen the ratios are 2 and 1, their logs 1 and 0; a
  // blend of 0.5 gives 2^0.5, about 1.41, where a plain average would give 1.5.
  const float logScale = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t;
  return std::exp2(logScale);
}

}  // namespace engine
