/*
 * Watches its own local scale each frame and, on a change, moves its rectangle to a position
 * multiplied by that scale.
 */
#include "club/ui/scale_based_anchored_position.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ScaleBasedAnchoredPosition);

void ScaleBasedAnchoredPosition::Describe(engine::ComponentBuilder<ScaleBasedAnchoredPosition>& d) {
  d.Field("anchoredPosition", &ScaleBasedAnchoredPosition::anchoredPosition);
}

void ScaleBasedAnchoredPosition::OnCreate() {
  // Taking the starting scale as the baseline keeps the first frame from counting as a change.
  previousScale = transform().localScale();
  if (auto* rect = GetComponent<engine::RectTransform>()) rectTransform = rect->HandleAs<engine::RectTransform>();
}

void ScaleBasedAnchoredPosition::OnFrame() {
  const engine::Vector3& scale = transform().localScale();
  // The comparison is exact and includes z, though only x and y enter the position.
  if (scale.x == previousScale.x && scale.y == previousScale.y && scale.z == previousScale.z) return;
  previousScale = scale;
  // An `anchoredPosition` of (100, -40) at scale (0.5, 0.5) gives (50, -20).
  if (engine::RectTransform* rect = rectTransform.get())
    rect->SetAnchoredPosition(engine::Vector2(scale.x * anchoredPosition.x, scale.y * anchoredPosition.y));
}

}  // namespace Kestrova::Subscription::UI
