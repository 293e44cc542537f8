/*
 * Treats a scene as complete when the number saved under its name plus SetSceneCompleted's suffix
 * is above 0; a scene with nothing saved reads as 0.
 */
#include "framework/disable_if_scene_incomplete.h"

#include <algorithm>

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "framework/set_scene_completed.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(DisableIfSceneIncomplete);

void DisableIfSceneIncomplete::OnFirstFrame() { CheckIfScenesComplete(); }

void DisableIfSceneIncomplete::CheckIfScenesComplete() {
  const bool allComplete = std::all_of(scenesToCheck.begin(), scenesToCheck.end(), [](const std::string& name) {
    return Kestrova::SavedData::GetInt(name + SetSceneCompleted::KEY_SUFFIX, 0) > 0;
  });
  // Works both ways: a later call can reactivate the object.
  object().SetActive(allComplete);
}

}  // namespace Vantor
