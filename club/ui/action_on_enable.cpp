/*
 * Registers the component with the engine; its behaviour is inline in the header.
 */
#include "club/ui/action_on_enable.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ActionOnEnable);

}  // namespace Kestrova::Subscription::UI
