/*
 * Forwards the size changes of the object's own rectangle to a scene event while the component is
 * enabled.
 */
#include "club/ui/on_rect_transform_dimensions_changed.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(OnRectTransformDimensionsChanged);

void OnRectTransformDimensionsChanged::Describe(engine::ComponentBuilder<OnRectTransformDimensionsChanged>& d) {
  d.Field("onChanged", &OnRectTransformDimensionsChanged::onChanged);
}

void OnRectTransformDimensionsChanged::OnEnabled() {
  // The callback holds a bare `this`, so it must be removed before the component goes away;
  // OnDisabled does that with the stored id.
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
    listener_ = rect->onDimensionsChanged.AddListener([this] { onChanged.Invoke(); });
}

void OnRectTransformDimensionsChanged::OnDisabled() {
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
    rect->onDimensionsChanged.RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace Kestrova::Subscription::UI
