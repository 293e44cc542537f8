/*
 * Puts the canvas's width and height, swapped, onto its own rectangle, at once on enabling and
 * again from an orientation handler held until disabling.
 */
#include "club/ui/rotated_rt_fitter.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(RotatedRTFitter);

void RotatedRTFitter::OnEnabled() {
  // The handler captures a bare `this`, so the subscription must not outlive the component;
  // OnDisabled ends it, and so does the listener's destructor.
  orientation_.Listen([this](engine::ScreenOrientation) { Fit(); });
  Fit();
}

void RotatedRTFitter::OnDisabled() { orientation_.Stop(); }

void RotatedRTFitter::Fit() {
  // Handles that are set are kept; only a missing one is looked up.
  if (!localRT)
    if (auto* own = GetComponent<engine::RectTransform>()) localRT = own->HandleAs<engine::RectTransform>();
  if (!rootCanvasRT)
    if (auto* canvas = GetComponentInParent<engine::Canvas>())
      if (auto* rect = canvas->GetComponent<engine::RectTransform>())
        rootCanvasRT = rect->HandleAs<engine::RectTransform>();
  engine::RectTransform* own = localRT.get();
  const engine::RectTransform* canvas = rootCanvasRT.get();
  if (!own || !canvas) return;
  const engine::Rect area = canvas->rect();
  // Axis 0 is width and axis 1 height: a 1920 by 1080 canvas gives 1080 wide and 1920 high.
  own->SetSizeWithCurrentAnchors(0, area.height);
  own->SetSizeWithCurrentAnchors(1, area.width);
}

}  // namespace Kestrova::Subscription::UI
