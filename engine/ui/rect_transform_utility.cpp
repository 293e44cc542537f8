#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* RectTransformUtility::RootCanvasOf(const RectTransform& rect) {
  Canvas* root = nullptr;
  for (Object* o = &rect.object(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              Vector2& local) {
  Canvas* canvas = RootCanvasOf(rect);
  if (!canvas) return false;
  Vector3 p;
  if (!ScreenToLocal(canvas->worldToScreen() * rect.transform().localToWorldMatrix(), screen, p)) return false;
  local = Vector2(p.x, p.y);
  return true;
}

// Screen space to the element's space; z is the element's plane (the mapping is affine and the UI
// faces the viewer, so the plane's depth does not change x and y).
bool RectTransformUtility::ScreenToLocal(const Matrix4x4& toScreen, const Vector2& screen, Vector3& local) {
  const float det = toScreen.Determinant();
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float z = toScreen.MultiplyPoint3x4(Vector3(0, 0, 0)).z;
  local = toScreen.Inverse().MultiplyPoint3x4(Vector3(screen.x, screen.y, z));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
  const Rect r = rect.rect();
  return local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax();
}

}  // namespace engine
