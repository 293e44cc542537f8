/*
 * Blends the target's anchored position from the factor the base class computes, axis by axis, and
 * writes it back only if it moved.
 */
#include "club/ui/aspect_position_interpolator.h"

#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(AspectPositionInterpolator);

using engine::Mathf;

void AspectPositionInterpolator::Describe(engine::ComponentBuilder<AspectPositionInterpolator>& d) {
  d.Field("targetTransform", &AspectPositionInterpolator::targetTransform)
      .Field("positionAtNarrowestResolution", &AspectPositionInterpolator::positionAtNarrowestResolution)
      .Field("positionAtWidestResolution", &AspectPositionInterpolator::positionAtWidestResolution)
      .Field("affectX", &AspectPositionInterpolator::affectX)
      .Field("affectY", &AspectPositionInterpolator::affectY);
}

// Relies on the base class checking HasTarget first, so the target is used without a null check.
void AspectPositionInterpolator::Apply(float t) {
  engine::RectTransform* target = targetTransform.get();
  const engine::Vector2 current = target->anchoredPosition();
  engine::Vector2 position = current;
  // The widest value comes first because t is 0 there: from 100 to 20 at t = 0.25 gives 80.
  if (affectX) position.x = Mathf::Lerp(positionAtWidestResolution.x, positionAtNarrowestResolution.x, t);
  if (affectY) position.y = Mathf::Lerp(positionAtWidestResolution.y, positionAtNarrowestResolution.y, t);
  // Compares squared lengths, so moves shorter than about 0.00001 are ignored.
  if ((position - current).SqrMagnitude() >= 1e-10f) target->SetAnchoredPosition(position);
}

}  // namespace Kestrova::Subscription::UI
