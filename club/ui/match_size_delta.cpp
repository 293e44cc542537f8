/*
 * Copies width and height from one rectangle to another, one axis at a time, without regard to
 * scale.
 */
#include "club/ui/match_size_delta.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(MatchSizeDelta);

void MatchSizeDelta::Describe(engine::ComponentBuilder<MatchSizeDelta>& d) {
  d.Field("target", &MatchSizeDelta::target)
      .Field("reference", &MatchSizeDelta::reference)
      .Method("Execute", &MatchSizeDelta::Execute);
}

void MatchSizeDelta::Execute() {
  engine::RectTransform* to = target.get();
  const engine::RectTransform* from = reference.get();
  if (!to || !from) return;
  // A copy taken before either write, so the height is still the measured one if setting the width
  // alters the reference.
  const engine::Rect size = from->rect();
  to->SetSizeWithCurrentAnchors(0, size.width);
  to->SetSizeWithCurrentAnchors(1, size.height);
}

}  // namespace Kestrova::Subscription::UI
