#include "animation/erase_layer.h"

#include "engine/component_registry.h"
#include "framework/tool_sounds_controller.h"

ENGINE_REGISTER_COMPONENT(EraseLayer);

void EraseLayer::OnCreate() { Vantor::ToolSoundsController::Register(*this); }

void EraseLayer::OnRemoved() { Vantor::ToolSoundsController::Unregister(*this); }
