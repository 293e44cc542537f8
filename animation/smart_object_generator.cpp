/*
 * Registers the two smart object generator components with the engine's component registry.
 */
#include "animation/smart_object_generator.h"

#include "animation/smart_object_generator_template45.h"
#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(SmartObjectGeneratorTemplate45);
ENGINE_REGISTER_COMPONENT(SmartObjectGenerator);
