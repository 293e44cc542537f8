/*
 * Registers the trigger under an explicit dotted name and describes its two events as named
 * fields.
 */
#include "devtools/performance/event_trigger.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Utils::Debug {

ENGINE_REGISTER_COMPONENT_AS(EventTrigger, "Kestrova.Utils.Debug.EventTrigger");

void EventTrigger::Describe(engine::ComponentBuilder<EventTrigger>& d) {
  d.Field("DisabledEvent", &EventTrigger::DisabledEvent).Field("EnabledEvent", &EventTrigger::EnabledEvent);
}

}  // namespace Kestrova::Utils::Debug
