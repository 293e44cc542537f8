/*
 * Resizes the object's own rectangle to a width-to-height ratio. The two single-axis modes derive
 * one side from the current length of the other, while the parent modes replace anchors, position
 * and size together.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include "engine/object.h"

#include "engine/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AspectRatioFitter);

void AspectRatioFitter::Describe(ComponentBuilder<AspectRatioFitter>& d) {
  d.Field("aspectMode", &AspectRatioFitter::aspectMode)
      .Field("aspectRatio", &AspectRatioFitter::aspectRatio)
      .Method("Fit", &AspectRatioFitter::Fit);
}

void AspectRatioFitter::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  // The negated test turns away a NaN ratio as well as zero and negative ones, before any
  // division.
  if (!rt || !(aspectRatio > 0)) return;
  const Rect r = rt->rect();
  switch (aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: rt->SetSizeWithCurrentAnchors(1, r.width / aspectRatio); return;
    case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(0, r.height * aspectRatio); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      RectTransform* parent = rt->parentRect();
      if (!parent) return;
      const Rect pr = parent->rect();
      Vector2 size(pr.width, pr.width / aspectRatio);
      const bool tooTall = size.y > pr.height;
      // In a 200x100 parent with ratio 1 the first try is 200x200, too tall: FitInParent switches
      // to 100x100, EnvelopeParent keeps 200x200.
      if (tooTall == (aspectMode == AspectMode::FitInParent)) size = Vector2(pr.height * aspectRatio, pr.height);
      rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
      rt->SetAnchoredPosition(Vector2(0, 0));
      // The anchors now span the parent, so the size delta is the difference from its size, e.g.
      // 100 - 200 = -100.
      rt->SetSizeDelta(Vector2(size.x - pr.width, size.y - pr.height));
      return;
    }
  }
}

}  // namespace engine
