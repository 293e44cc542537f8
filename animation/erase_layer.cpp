#include "animation/erase_layer.h"

#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(EraseLayer);
