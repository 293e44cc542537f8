/*
 * Registers the event-recording component with the engine's component registry.
 */
#include "event_log.h"

#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(EventLog);
