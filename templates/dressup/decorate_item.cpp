#include "templates/dressup/decorate_item.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(DecorateItem);

}  // namespace Vantor
