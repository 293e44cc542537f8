/*
 * Registers the list cell as a component; its header holds the rest.
 */
#include "framework/scroll_view_item.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ScrollViewItem);

}  // namespace Vantor
