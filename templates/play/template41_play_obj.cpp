/*
 * Registers the play object with the empty frame step as a component.
 */
#include "templates/play/template41_play_obj.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template41PlayObj);

}  // namespace Vantor
