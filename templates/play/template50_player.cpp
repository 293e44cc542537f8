#include "templates/play/template50_player.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50Player);

}  // namespace Vantor
