#include "animation/draw_layer.h"

#include "engine/component_registry.h"
#include "framework/tool_sounds_controller.h"

ENGINE_REGISTER_COMPONENT(DrawLayer);

void DrawLayer::OnCreate() { Vantor::ToolSoundsController::Register(*this); }

void DrawLayer::OnRemoved() { Vantor::ToolSoundsController::Unregister(*this); }
