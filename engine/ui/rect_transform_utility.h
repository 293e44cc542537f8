#pragma once

#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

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
  // A screen point taken back through `toScreen` (an element's local-to-screen mapping) onto the
  // element's plane. False when the mapping cannot be undone (a zero scale, even only in z): such an
  // element takes no pointer, instead of every point landing on its origin.
  static bool ScreenToLocal(const Matrix4x4& toScreen, const Vector2& screen, Vector3& local);
};

}  // namespace engine
