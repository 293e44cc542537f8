/*
 * Stores 1 in the saved data under the active scene's name plus a suffix; calling it again writes
 * the same value.
 */
#include "framework/set_scene_completed.h"

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(SetSceneCompleted);

void SetSceneCompleted::Set() {
  const std::string& scene = engine::Engine::Current().scenes().activeScene().name();
  Kestrova::SavedData::SetInt(scene + KEY_SUFFIX, 1);
}

}  // namespace Vantor
