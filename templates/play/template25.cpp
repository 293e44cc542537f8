#include "templates/play/template25.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template25);

}  // namespace Vantor
