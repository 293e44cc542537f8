/*
 * Switches a dot's colour through one shared fade, with zero duration for an immediate change.
 */
#include "club/ui/on_off_point_view.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/image.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(OnOffPointView);

void OnOffPointView::Describe(engine::ComponentBuilder<OnOffPointView>& d) {
  d.Field("image", &OnOffPointView::image)
      .Field("onColor", &OnOffPointView::onColor)
      .Field("offColor", &OnOffPointView::offColor)
      .Field("transitionTime", &OnOffPointView::transitionTime)
      .Method("SetState", &OnOffPointView::SetState)
      .Method("TransitionToState", &OnOffPointView::TransitionToState);
}

void OnOffPointView::FadeTo(bool on, float duration) {
  if (engine::Image* dot = image.get()) dot->CrossFadeColor(on ? onColor : offColor, duration, false, true);
  // Recorded when the fade starts, even without an image, so a repeated TransitionToState during
  // the fade does nothing.
  isOn = on;
}

// Has no check for an unchanged state, which lets OnEnabled reapply the current colour.
void OnOffPointView::SetState(bool on) { FadeTo(on, 0); }

void OnOffPointView::TransitionToState(bool state) {
  if (state == isOn) return;
  FadeTo(state, transitionTime);
}

}  // namespace Kestrova::Subscription::UI
