/*
 * Looks at the screen's shape only when the button is enabled, so a rotation while it stays
 * enabled changes nothing.
 */
#include "devtools/console/button_resize.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ButtonResize);

void ButtonResize::Describe(engine::ComponentBuilder<ButtonResize>& d) { d.Field("rt", &ButtonResize::rt); }

void ButtonResize::OnEnabled() {
  const engine::Screen& screen = engine::GetScreen();
  // A square screen counts as landscape. A size set earlier in portrait is not undone here.
  if (screen.width >= screen.height) return;
  if (engine::RectTransform* rect = rt.get()) rect->SetSizeDelta(engine::Vector2(125, 40));
}

}  // namespace Kestrova::Utils::Debug::Console
