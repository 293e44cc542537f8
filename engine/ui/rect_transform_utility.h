#pragma once

#include "engine/math/vector2.h"

namespace engine {

class RectTransform;
class Canvas;

// Screen points and UI rectangles: screen pixels (origin bottom-left) through the rectangle's root
// canvas (its camera, or screen pixels for an overlay).
class RectTransformUtility {
 public:
  // The point in the rectangle's own space; false when it has no canvas above it.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen);
  static Canvas* RootCanvasOf(const RectTransform& rect);
};

}  // namespace engine
