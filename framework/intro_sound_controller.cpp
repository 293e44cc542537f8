/*
 * Registers the intro sound component; playback is defined in its class.
 */
#include "framework/intro_sound_controller.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(IntroSoundController);

}  // namespace Vantor
