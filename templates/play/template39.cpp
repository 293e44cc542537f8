#include "templates/play/template39.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template39);

}  // namespace Vantor
