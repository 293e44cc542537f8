/*
 * Records in the saved data what finishing a scene changes. CheckScene runs three passes for the
 * given id: it sets the unlock flag, stores the completion count, then applies the matching
 * show/hide rules. A rule that is newly written also deletes keys of the opposite action through
 * ResetValue, and both build their keys with ActionKey so that they meet on the same entry.
 */
#include "framework/scene_lock_data.h"

#include <algorithm>

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"

namespace Vantor {

using Kestrova::SavedData;

ENGINE_REGISTER_COMPONENT(SceneLockData);

engine::Handle<SceneLockData> SceneLockData::instance;

ENGINE_ON_STARTUP_RESET(&SceneLockData::ResetForTests);

void SceneLockData::OnCreate() { instance = HandleAs<SceneLockData>(); }

void SceneLockData::OnRemoved() {
  // A newer component may have taken over `instance`, and removing the older one must not clear
  // it.
  if (instance.get() == this) instance.reset();
}

std::string SceneLockData::ActionKey(int sceneId, const std::string& imgId, const std::string& action,
                                     const std::string& objId) {
  // Action and object id are joined without a separator: scene 3, image "7", "show" and object
  // "12" give "scene_completed_3_res_7_action_show12". Keys already stored depend on this format.
  return "scene_completed_" + std::to_string(sceneId) + "_res_" + imgId + "_action_" + action + objId;
}

std::string SceneLockData::OppositeAction(const std::string& action) {
  if (action == "show") return "hide";
  if (action == "hide") return "show";
  if (action == "lock") return "unlock";
  if (action == "unlock") return "lock";
  if (action == "hard_show") return "hard_hide";
  if (action == "hard_hide") return "hard_show";
  return "";
}

std::size_t SceneLockData::RuleCount() const {
  // The shortest list sets the limit, so lengths 3, 3, 2 and 3 give two rules and no index runs
  // past a list.
  return std::min({show_hide_scenes_id_list.size(), show_hide_img_id_list.size(), show_hide_action_list.size(),
                   show_hide_obj_id_list.size()});
}

void SceneLockData::CheckScene(int scene_id) {
  for (int id : unlock_scenes) {
    if (id != scene_id) continue;
    const std::string key = "completed_scene_id_" + std::to_string(id);
    if (!SavedData::GetString(key, std::nullopt)) SavedData::SetString(key, "true");
  }
  for (int id : completed_scenes) {
    if (id != scene_id) continue;
    // One counter serves all scenes: completing 4 and then 6, both listed, stores 1 for scene 4
    // and 2 for scene 6.
    ++completedSceneCount;
    SavedData::SetInt("completed_scene_" + std::to_string(id), completedSceneCount);
  }

  const std::size_t rules = RuleCount();
  for (std::size_t i = 0; i < rules; ++i) {
    if (show_hide_scenes_id_list[i] != scene_id) continue;
    const std::string& action = show_hide_action_list[i];
    const std::string key =
        ActionKey(show_hide_scenes_id_list[i], show_hide_img_id_list[i], action, show_hide_obj_id_list[i]);
    const auto existing = SavedData::GetString(key, std::nullopt);
    // A rule whose key is still stored is skipped whole, including the cancelling below; once its
    // key has been deleted it can apply again.
    if (existing && !existing->empty()) continue;
    SavedData::SetString(key, "true");

    const std::string opposite = OppositeAction(action);
    if (opposite.empty()) continue;
    // Rule j's scene id is needed too, so j goes only as far as both lists reach.
    const std::size_t others = std::min(show_hide_action_list.size(), show_hide_scenes_id_list.size());
    // If rule 0 is "show" for scene 3 and rule 1 is "hide" for scene 5, completing scene 5 deletes
    // scene 3's "show" key for rule 1's image and object.
    for (std::size_t j = 0; j < others; ++j)
      if (show_hide_action_list[j] == opposite) ResetValue(static_cast<int>(j), opposite, static_cast<int>(i));
  }
}

void SceneLockData::ResetValue(int _id, const std::string& _action, int _current_id) {
  if (_id < 0 || _current_id < 0) return;
  const auto j = static_cast<std::size_t>(_id);
  const auto i = static_cast<std::size_t>(_current_id);
  if (j >= show_hide_scenes_id_list.size() || i >= show_hide_img_id_list.size() || i >= show_hide_obj_id_list.size())
    return;
  const std::string key =
      ActionKey(show_hide_scenes_id_list[j], show_hide_img_id_list[i], _action, show_hide_obj_id_list[i]);
  if (SavedData::GetString(key, std::nullopt)) SavedData::DeleteKey(key);
}

}  // namespace Vantor
