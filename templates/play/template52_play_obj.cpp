/*
 * Registers the strands' play object with the engine so that scenes can use it.
 */
#include "templates/play/template52_play_obj.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52PlayObj);

}  // namespace Vantor
