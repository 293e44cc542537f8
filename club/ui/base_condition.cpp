/*
 * Registers the base condition, whose default answer is inline in the header.
 */
#include "club/ui/base_condition.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(BaseCondition);

}  // namespace Kestrova::Subscription::UI
