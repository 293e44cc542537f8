#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;

// The UI hit test. Root canvases are asked from the top: overlays above camera canvases, higher
// sorting order above lower, among equals the later created. Within a canvas later graphics in
// hierarchy order are on top. A graphic is hit when it is a raycast target, active and enabled, no
// canvas group above it turns raycasts off, and the point lies in its rectangle.
class UiRaycaster {
 public:
  // Every graphic under the point, topmost first.
  static std::vector<Graphic*> RaycastAll(Engine& engine, const Vector2& screen);
  // The topmost one, or nullptr.
  static Graphic* Raycast(Engine& engine, const Vector2& screen);
  // The active root canvases, bottom first (the drawing order).
  static std::vector<Canvas*> RootCanvases(Engine& engine);
};

}  // namespace engine
