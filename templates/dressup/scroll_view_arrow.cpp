#include "templates/dressup/scroll_view_arrow.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ScrollViewArrow);

}  // namespace Vantor
