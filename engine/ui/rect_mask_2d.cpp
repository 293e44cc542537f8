/*
 * Tests points against the object's own rectangle in local space, with the edges counting as
 * inside.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);

void RectMask2D::Describe(ComponentBuilder<RectMask2D>&) {}

RectTransform* RectMask2D::rectTransform() const { return object().GetComponent<RectTransform>(); }

bool RectMask2D::ContainsLocalPoint(float x, float y) const {
  RectTransform* rt = rectTransform();
  // Without a rectangle there is nothing to clip to, so every point passes.
  if (!rt) return true;
  const Rect r = rt->rect();
  return x >= r.xMin() && x <= r.xMax() && y >= r.yMin() && y <= r.yMax();
}

}  // namespace engine
