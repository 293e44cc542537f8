/*
 * Counts how many of an element's world corners fall inside the screen and answers from that
 * count, provided the object is active in its hierarchy: four corners make it fully visible, one
 * is enough for partially.
 */
#include "club/ui/renderer_extensions.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

// Corners are compared directly with pixel sizes, so world units must be screen pixels.
int RendererExtensions::VisibleCorners(const engine::RectTransform& rect) {
  const engine::Screen& screen = engine::GetScreen();
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  int visible = 0;
  for (const engine::Vector3& corner : rect.GetWorldCorners())
    if (corner.x >= 0 && corner.x < width && corner.y >= 0 && corner.y < height) ++visible;
  return visible;
}

bool RendererExtensions::IsFullyVisible(const engine::RectTransform& rect) {
  return rect.object().activeInHierarchy() && VisibleCorners(rect) == 4;
}

bool RendererExtensions::IsPartiallyVisible(const engine::RectTransform& rect) {
  return rect.object().activeInHierarchy() && VisibleCorners(rect) > 0;
}

}  // namespace Kestrova::Subscription::UI
