/*
 * Adds up the targets' current heights and moves the local rectangle down by that sum, rewriting
 * its position only when it differs.
 */
#include "club/ui/adjust_anchor_top_based_on_targets_height.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(AdjustAnchorTopBasedOnTargetsHeight);

void AdjustAnchorTopBasedOnTargetsHeight::Describe(engine::ComponentBuilder<AdjustAnchorTopBasedOnTargetsHeight>& d) {
  d.Field("local", &AdjustAnchorTopBasedOnTargetsHeight::local)
      .Field("targets", &AdjustAnchorTopBasedOnTargetsHeight::targets);
}

void AdjustAnchorTopBasedOnTargetsHeight::Adjust() {
  engine::RectTransform* rect = local.get();
  if (!rect) return;
  float sum = 0;
  // Empty handles add nothing, but an inactive target still counts.
  for (const auto& entry : targets)
    if (const engine::RectTransform* target = entry.get()) sum += target->rect().height;
  // Targets 100 and 50 high give (0, -150); x is forced to 0.
  const engine::Vector2 position(0, -sum);
  if (!(rect->anchoredPosition() == position)) rect->SetAnchoredPosition(position);
}

}  // namespace Kestrova::Subscription::UI
