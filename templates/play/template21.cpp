#include "templates/play/template21.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template21);

}  // namespace Vantor
