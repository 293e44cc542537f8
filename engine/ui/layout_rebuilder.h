#pragma once

namespace engine {

class RectTransform;

// The layout pass. A rebuild of a rectangle computes the sizes its subtree asks for (children first)
// and then sets the rectangles (parents first), widths before heights.
class LayoutRebuilder {
 public:
  // Lays the subtree of `rect` out now.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Lays it out before the frame is drawn (from the highest parent whose layout group depends on it).
  static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace engine
