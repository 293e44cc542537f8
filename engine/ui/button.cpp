/*
 * Sends pointer clicks and presses from code down one path, which raises the event only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/button.h"

#include "engine/object.h"

#include "engine/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Describe(ComponentBuilder<Button>& d) { d.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
