/*
 * Registers the intro scene's marker component with the engine.
 */
#include "core/intro_scene_controller.h"

#include "engine/component_registry.h"

namespace Kestrova {
ENGINE_REGISTER_COMPONENT(IntroSceneController);
}  // namespace Kestrova
