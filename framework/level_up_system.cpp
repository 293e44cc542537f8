#include "framework/level_up_system.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(LevelUpSystem);

engine::Handle<LevelUpSystem> LevelUpSystem::instance;

void LevelUpSystem::OnCreate() {
  if (!instance) instance = HandleAs<LevelUpSystem>();
}

void LevelUpSystem::OnRemoved() {
  if (instance.get() == this) instance.reset();
}

void LevelUpSystem::AddExp(int value, const engine::Vector3& beginPos) {
  (void)beginPos;
  recordedCalls.push_back("AddExp(" + std::to_string(value) + ")");
  experience += value;
}

}  // namespace Vantor
