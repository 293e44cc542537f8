/*
 * Shows or hides the magic renderer's object and tints the other renderer, which is not hidden
 * here. An empty handle skips its part, and the magic look is off from creation.
 */
#include "templates/dressup/color_indicator.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ColorIndicator);

void ColorIndicator::OnCreate() {
  if (auto* magic = magicColorRenderer.get()) magic->object().SetActive(false);
}

void ColorIndicator::SetIndicatorColor(const engine::Color& color, bool magic) {
  if (magic) {
    if (auto* look = magicColorRenderer.get()) look->object().SetActive(true);
    return;
  }
  if (auto* look = magicColorRenderer.get()) look->object().SetActive(false);
  if (auto* tint = colorRenderer.get()) tint->color = color;
}

}  // namespace Vantor
