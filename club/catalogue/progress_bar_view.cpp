/*
 * Sizes a bar's fill from the width its background has at the moment of the call, and leaves it
 * unchanged when an image or its rect is missing.
 */
#include "club/catalogue/progress_bar_view.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(ProgressBarView);

void ProgressBarView::Describe(engine::ComponentBuilder<ProgressBarView>& d) {
  d.Field("backgroundImage", &ProgressBarView::backgroundImage).Field("fillImage", &ProgressBarView::fillImage);
}

// Despite its name `percent` is a fraction: 0.25 on a background 400 wide gives a fill of 100, and
// 1.7 counts as 1.
void ProgressBarView::SetFillPercent(float percent) {
  engine::Image* background = backgroundImage.get();
  engine::Image* fill = fillImage.get();
  if (!background || !fill) return;
  auto* backgroundRect = background->object().GetComponent<engine::RectTransform>();
  auto* fillRect = fill->object().GetComponent<engine::RectTransform>();
  if (!backgroundRect || !fillRect) return;
  // Also catches NaN, which clamp would let through.
  const float p = percent > 0 ? std::min(percent, 1.0f) : 0.0f;
  // Axis 0 is the horizontal one, so the height is left alone.
  fillRect->SetSizeWithCurrentAnchors(0, p * backgroundRect->rect().width);
}

}  // namespace Kestrova::Subscription::Catalogue
