#include "animation/draw_layer.h"

#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(DrawLayer);
