/*
 * Blends a scale factor from the base class's t, applies it to the chosen axes and raises an event
 * when the scale really changes.
 */
#include "club/ui/aspect_ratio_scaler.h"

#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(AspectRatioScaler);

using engine::Mathf;

void AspectRatioScaler::Describe(engine::ComponentBuilder<AspectRatioScaler>& d) {
  d.Field("targetTransform", &AspectRatioScaler::targetTransform)
      .Field("scaleAtNarrowestResolution", &AspectRatioScaler::scaleAtNarrowestResolution)
      .Field("scaleAtWidestResolution", &AspectRatioScaler::scaleAtWidestResolution)
      .Field("x", &AspectRatioScaler::x)
      .Field("y", &AspectRatioScaler::y)
      .Field("z", &AspectRatioScaler::z)
      .Field("onScaleChanged", &AspectRatioScaler::onScaleChanged);
}

void AspectRatioScaler::OnCreate() {
  AspectDrivenLayout::OnCreate();
  // Taken before the first Apply, so it holds the scale from before this component changed it.
  if (engine::Object* target = targetTransform.get()) initialScale = target->transform().localScale();
}

void AspectRatioScaler::Apply(float t) {
  engine::Transform& target = targetTransform->transform();
  // With the default factors 0.6 and 1, t = 0.5 gives 0.8.
  const float factor = Mathf::Lerp(scaleAtWidestResolution, scaleAtNarrowestResolution, t);
  // Unchosen axes return to the creation scale, not the current one.
  newScale = engine::Vector3(x ? factor : initialScale.x, y ? factor : initialScale.y, z ? factor : initialScale.z);
  const engine::Vector3& current = target.localScale();
  // Leaving here keeps onScaleChanged silent when nothing changed.
  if (newScale.x == current.x && newScale.y == current.y && newScale.z == current.z) return;
  target.SetLocalScale(newScale);
  onScaleChanged.Invoke();
}

}  // namespace Kestrova::Subscription::UI
