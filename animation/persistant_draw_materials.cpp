#include "animation/persistant_draw_materials.h"

#include "engine/component_registry.h"
#include "engine/engine_startup.h"

ENGINE_REGISTER_COMPONENT(PersistantDrawMaterials);

engine::Handle<PersistantDrawMaterials> PersistantDrawMaterials::instance;

ENGINE_ON_STARTUP_RESET(&PersistantDrawMaterials::ResetForTests);

void PersistantDrawMaterials::OnCreate() {
  if (!instance) instance = HandleAs<PersistantDrawMaterials>();
}

void PersistantDrawMaterials::OnRemoved() {
  if (instance.get() == this) instance.reset();
}
