/*
 * Polls the pointer each frame and keeps the length of the current run of presses in a static
 * counter, which all instances share and other code can read without an instance.
 */
#include "devtools/console/action_button.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ActionButton);

int ActionButton::actions_couted = 0;

ENGINE_ON_STARTUP_RESET(&ActionButton::Reset);

void ActionButton::Describe(engine::ComponentBuilder<ActionButton>& d) {
  d.Field("rect_transform", &ActionButton::rect_transform);
}

void ActionButton::OnFirstFrame() { actions_couted = 0; }

void ActionButton::OnFrame() {
  const engine::Input& input = engine::GetInput();
  // Frames without a press leave the count alone, so a pause between taps doesn't end the run.
  if (!input.GetMouseButtonDown(0)) return;
  const engine::PointerPosition at = input.mousePosition();
  engine::RectTransform* rect = rect_transform.get();
  // Presses inside, inside, outside, inside give 1, 2, 0, 1. Without a rectangle each press counts
  // as outside.
  if (rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, engine::Vector2(at.x, at.y)))
    ++actions_couted;
  else
    actions_couted = 0;
}

}  // namespace Kestrova::Utils::Debug::Console
