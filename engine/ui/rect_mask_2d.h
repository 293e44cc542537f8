#pragma once

#include "engine/component.h"

namespace engine {

class RectTransform;

// Clips the drawing and the hit test of its object's descendants to its rectangle (a scroll view's
// viewport, for instance). Nested masks intersect.
class RectMask2D : public Component {
  ENGINE_BUILTIN_CLASS(RectMask2D, Component)

 public:
  static void Describe(ComponentBuilder<RectMask2D>& d);
  // The rectangle of the object's rect transform, or nullptr when it has none.
  RectTransform* rectTransform() const;
  // Whether a point in the object's local space lies inside the mask.
  bool ContainsLocalPoint(float x, float y) const;
};

}  // namespace engine
