/*
 * Registers the component with the engine; it has no behaviour of its own.
 */
#include "templates/dressup/template48_food_target.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48FoodTarget);

}  // namespace Vantor
