/*
 * Resizes a rectangle to its reported minimum or preferred size, one axis per call: 0 is the
 * width, 1 the height. Each axis has its own mode, and an unconstrained one is left untouched.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/object.h"

#include "engine/component_registry.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Describe(ComponentBuilder<ContentSizeFitter>& d) {
  d.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = GetComponent<RectTransform>();
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || mode == FitMode::Unconstrained) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  const Rect r = rt->rect();
  // Skipping an equal size avoids writing to the rectangle when the layout has already settled.
  if ((axis == 0 ? r.width : r.height) != size) rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
