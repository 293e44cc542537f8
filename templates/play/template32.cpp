#include "templates/play/template32.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template32);

}  // namespace Vantor
