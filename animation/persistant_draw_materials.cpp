#include "animation/persistant_draw_materials.h"

#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(PersistantDrawMaterials);

engine::Handle<PersistantDrawMaterials> PersistantDrawMaterials::instance;

void PersistantDrawMaterials::OnCreate() {
  if (!instance) instance = HandleAs<PersistantDrawMaterials>();
}

void PersistantDrawMaterials::OnRemoved() {
  if (instance.get() == this) instance.reset();
}
