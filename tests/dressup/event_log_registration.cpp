/*
 * Registers the EventLog component type with the engine's component registry.
 */
#include "engine/component_registry.h"
#include "templates/event_log.h"

ENGINE_REGISTER_COMPONENT(EventLog);
