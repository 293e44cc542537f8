#include "templates/dressup/category_controller.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CategoryController);

}  // namespace Vantor
