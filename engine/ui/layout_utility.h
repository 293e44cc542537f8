#pragma once

namespace engine {

class RectTransform;

// The sizes the layout pass reads from a rectangle's components (see UiLayoutElement). Axis 0 is
// horizontal, 1 vertical. Minimum and flexible default to 0; preferred is at least the minimum.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
