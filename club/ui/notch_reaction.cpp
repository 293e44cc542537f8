/*
 * Offsets an element by a band height that is read again at each reaction. The shift is added to
 * the position stored at creation, not to the current one, so repeated reactions don't add up.
 * Orientation events are followed only between enable and disable.
 */
#include "club/ui/notch_reaction.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ReactToTopNotch);
ENGINE_REGISTER_COMPONENT(ReactToBottomNotch);

void NotchReaction::Describe(engine::ComponentBuilder<NotchReaction>& d) { d.Field("target", &NotchReaction::target); }

void ReactToTopNotch::Describe(engine::ComponentBuilder<ReactToTopNotch>& d) {
  d.Field("down", &ReactToTopNotch::down);
}

void ReactToBottomNotch::Describe(engine::ComponentBuilder<ReactToBottomNotch>& d) {
  d.Field("up", &ReactToBottomNotch::up);
}

void NotchReaction::OnCreate() {
  if (engine::RectTransform* rect = target.get()) initialAnchoredPosition = rect->anchoredPosition();
}

void NotchReaction::OnEnabled() {
  orientation_.Listen([this](engine::ScreenOrientation) { React(); });
  // Catches up with any orientation change that happened while the component was disabled.
  React();
}

void NotchReaction::OnDisabled() { orientation_.Stop(); }

void NotchReaction::React() {
  engine::RectTransform* rect = target.get();
  if (!rect) return;
  rect->SetAnchoredPosition(initialAnchoredPosition + engine::Vector2(0, Offset()));
}

float ReactToTopNotch::Offset() const {
  const float band = SafeAreaHelper::GetTopNotchHeight();
  // A band of 80 gives -80 when `down` is set, otherwise 80.
  return down ? -band : band;
}

// Only half the bottom band: the home indicator needs less room than a notch.
float ReactToBottomNotch::Offset() const {
  // A bottom band of 68 gives a shift of 34.
  const float band = 0.5f * SafeAreaHelper::GetBottomNotchHeight();
  return up ? band : -band;
}

}  // namespace Kestrova::Subscription::UI
