/*
 * Registers CanvasHelper with the engine at namespace scope, so no other code here has to call
 * anything.
 */
#include "core/canvas_helper.h"

#include "engine/component_registry.h"

namespace Kestrova {
ENGINE_REGISTER_COMPONENT(CanvasHelper);
}  // namespace Kestrova
