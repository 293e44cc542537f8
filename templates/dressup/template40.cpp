#include "templates/dressup/template40.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template40);

}  // namespace Vantor
