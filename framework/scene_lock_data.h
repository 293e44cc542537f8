#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// What completing a scene unlocks on the map: unlock flags, completion counts and show / hide /
// lock / unlock rules for map images, kept in the saved data. The last one created is `instance`.
class SceneLockData : public engine::Component {
  ENGINE_CLASS(SceneLockData, engine::Component)

 public:
  static engine::Handle<SceneLockData> instance;

  std::vector<int> unlock_scenes;
  std::vector<int> completed_scenes;
  // One rule per index, as far as all four lists reach.
  std::vector<int> show_hide_scenes_id_list;
  std::vector<std::string> show_hide_img_id_list;
  std::vector<std::string> show_hide_action_list;
  std::vector<std::string> show_hide_obj_id_list;

  // This component's own count of completions; not read from the store.
  int completedSceneCount = 0;

  static void Describe(engine::ComponentBuilder<SceneLockData>& d) {
    d.Field("unlock_scenes", &SceneLockData::unlock_scenes)
        .Field("completed_scenes", &SceneLockData::completed_scenes)
        .Field("show_hide_scenes_id_list", &SceneLockData::show_hide_scenes_id_list)
        .Field("show_hide_img_id_list", &SceneLockData::show_hide_img_id_list)
        .Field("show_hide_action_list", &SceneLockData::show_hide_action_list)
        .Field("show_hide_obj_id_list", &SceneLockData::show_hide_obj_id_list);
  }

  // The key a rule's scene writes for an image, action and object:
  // "scene_completed_" + scene id + "_res_" + image id + "_action_" + action + object id.
  static std::string ActionKey(int sceneId, const std::string& imgId, const std::string& action,
                               const std::string& objId);
  // The action that cancels the given one ("show" / "hide", "lock" / "unlock", "hard_show" /
  // "hard_hide"); "" for any other word.
  static std::string OppositeAction(const std::string& action);

  // Records the completion of the scene with this id.
  void CheckScene(int scene_id);
  // Clears the key rule `_id`'s scene would have written with `_action` for the image and object of
  // rule `_current_id`.
  void ResetValue(int _id, const std::string& _action, int _current_id);

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  std::size_t RuleCount() const;
};

}  // namespace Vantor
