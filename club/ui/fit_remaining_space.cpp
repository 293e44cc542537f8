/*
 * Gives one element the space that a sibling leaves free in a parent, by subtracting rectangle
 * sizes each frame. The two axes are handled separately, each behind its own switch.
 */
#include "club/ui/fit_remaining_space.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(FitRemainingSpace);

void FitRemainingSpace::Describe(engine::ComponentBuilder<FitRemainingSpace>& d) {
  d.Field("local", &FitRemainingSpace::local)
      .Field("target", &FitRemainingSpace::target)
      .Field("targetParent", &FitRemainingSpace::targetParent)
      .Field("height", &FitRemainingSpace::height)
      .Field("width", &FitRemainingSpace::width);
}

void FitRemainingSpace::OnFrame() {
  engine::RectTransform* own = local.get();
  const engine::RectTransform* beside = target.get();
  const engine::RectTransform* parent = targetParent.get();
  // All three elements are needed; if one is missing, the size stays as it is.
  if (!own || !beside || !parent) return;
  if (height) {
    const float h = parent->rect().height - beside->rect().height;
    // Axis 1 is vertical and 0 horizontal. A parent 1000 high and a target 240 high give 760; the
    // comparison avoids setting the size again in frames where nothing changed.
    if (own->rect().height != h) own->SetSizeWithCurrentAnchors(1, h);
  }
  if (width) {
    const float w = parent->rect().width - beside->rect().width;
    if (own->rect().width != w) own->SetSizeWithCurrentAnchors(0, w);
  }
}

}  // namespace Kestrova::Subscription::UI
