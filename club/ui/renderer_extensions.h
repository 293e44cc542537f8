#pragma once

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Whether a UI element is on the screen: its four world corners are tested against the screen
// rectangle, a corner counting when 0 <= x < width and 0 <= y < height. An inactive element is
// never visible.
class RendererExtensions {
 public:
  static bool IsFullyVisible(const engine::RectTransform& rect);
  static bool IsPartiallyVisible(const engine::RectTransform& rect);

 private:
  static int VisibleCorners(const engine::RectTransform& rect);
};

}  // namespace Kestrova::Subscription::UI
