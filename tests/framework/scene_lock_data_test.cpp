/*
 * Checks what finishing a scene leaves in the saved data. CheckScene goes through the rules of a
 * SceneLockData, records the matching actions under keys built from scene, image, action and
 * object, and removes records of the opposite action. It also keeps per-scene flags and a running
 * count. The last test covers a separate pair: SetSceneCompleted stores a flag per scene name, and
 * DisableIfSceneIncomplete shows or hides its object by those flags.
 */
#include "framework/disable_if_scene_incomplete.h"
#include "framework/scene_lock_data.h"
#include "framework/set_scene_completed.h"
#include "saved_state_fixture.h"

namespace {

using Kestrova::SavedData;
using Vantor::SceneLockData;

// One rule, as a row. Its saved key has no separator between action and object: scene 12, image 7,
// show, object 3 gives scene_completed_12_res_7_action_show3.
struct Rule {
  int scene;
  std::string img;
  std::string action;
  std::string obj;
};

class SceneLockDataTest : public SavedStateTest {
 protected:
  // The component keeps its rules as four parallel lists, where entries with the same index form
  // one rule, so each row is pushed to all four.
  SceneLockData& Lock(const std::vector<Rule>& rules) {
    auto holder = engine::Object::Create("lock data");
    auto* lock = holder->AddComponent<SceneLockData>();
    for (const Rule& r : rules) {
      lock->show_hide_scenes_id_list.push_back(r.scene);
      lock->show_hide_img_id_list.push_back(r.img);
      lock->show_hide_action_list.push_back(r.action);
      lock->show_hide_obj_id_list.push_back(r.obj);
    }
    return *lock;
  }
  // The empty default tells a missing key from a stored value, which the tests for cleared records
  // rely on.
  static std::optional<std::string> Get(const std::string& key) { return SavedData::GetString(key, std::nullopt); }
};

TEST_F(SceneLockDataTest, TheSameSceneCompletedTwiceKeepsTheFirstRecord) {
  SceneLockData& lock = Lock({{12, "7", "show", "3"}});
  EXPECT_EQ(SceneLockData::instance.get(), &lock);
  lock.CheckScene(12);
  EXPECT_EQ(Get("scene_completed_12_res_7_action_show3"), "true");

  SavedData::SetString("scene_completed_12_res_7_action_show3", "unlocked");  // the play object took it up
  lock.CheckScene(12);
  EXPECT_EQ(Get("scene_completed_12_res_7_action_show3"), "unlocked");
  lock.CheckScene(99);
  EXPECT_FALSE(Get("scene_completed_99_res_7_action_show3"));
}

TEST_F(SceneLockDataTest, ARecordedActionClearsItsOppositeForTheSameImageAndObject) {
  SceneLockData& lock = Lock({{12, "7", "show", "3"},
                              {15, "7", "hide", "3"},
                              {16, "7", "hide", "4"},
                              {20, "8", "lock", "1"},
                              {21, "8", "unlock", "1"},
                              {22, "8", "hard_hide", "1"}});
  // Records are seeded by hand, as if those scenes had been finished earlier, so that the calls
  // below have something to clear.
  SavedData::SetString("scene_completed_15_res_7_action_hide3", "true");
  SavedData::SetString("scene_completed_16_res_7_action_hide4", "true");
  SavedData::SetString("scene_completed_21_res_8_action_unlock1", "unlocked");
  SavedData::SetString("scene_completed_22_res_8_action_hard_hide1", "true");

  lock.CheckScene(12);
  EXPECT_EQ(Get("scene_completed_12_res_7_action_show3"), "true");
  EXPECT_FALSE(Get("scene_completed_15_res_7_action_hide3"));
  EXPECT_EQ(Get("scene_completed_16_res_7_action_hide4"), "true");  // another object

  lock.CheckScene(20);
  EXPECT_EQ(Get("scene_completed_20_res_8_action_lock1"), "true");
  // The opposite is removed whatever its value, even after it has moved on from "true" to
  // "unlocked".
  EXPECT_FALSE(Get("scene_completed_21_res_8_action_unlock1"));
  EXPECT_EQ(Get("scene_completed_22_res_8_action_hard_hide1"), "true");  // not an opposite of lock

  // And back: hiding clears the show recorded by scene 12.
  lock.CheckScene(15);
  EXPECT_EQ(Get("scene_completed_15_res_7_action_hide3"), "true");
  EXPECT_FALSE(Get("scene_completed_12_res_7_action_show3"));
}

TEST_F(SceneLockDataTest, UnlockFlagsCountsAndUnevenRuleLists) {
  SceneLockData& lock = Lock({{5, "1", "show", "2"}, {5, "1", "hide", "9"}});
  lock.unlock_scenes = {5, 6};
  // Each matching entry raises the component's count by one, and the new count is stored under the
  // scene's key: scene 5 leaves 2, then scene 6 continues to 3.
  lock.completed_scenes = {5, 5, 6};
  // The lists now hold 3 scenes, 2 images, 4 actions and 2 objects. Only indexes 0 and 1 exist in
  // all four, so just those two rules may take effect and the longer lists must not cause a read
  // past the shorter ones.
  lock.show_hide_scenes_id_list.push_back(5);    // a third rule with only a scene id
  lock.show_hide_action_list.push_back("hide");  // ... and an action: used by no one
  lock.show_hide_action_list.push_back("show");  // an action beyond every other list

  // Even "false" counts as set: the flag is written only when the key is missing.
  SavedData::SetString("completed_scene_id_6", "false");
  lock.CheckScene(5);
  lock.CheckScene(6);
  EXPECT_EQ(Get("completed_scene_id_5"), "true");
  EXPECT_EQ(Get("completed_scene_id_6"), "false");  // kept once set
  EXPECT_EQ(SavedData::GetInt("completed_scene_5", 0), 2);  // listed twice, counted twice
  EXPECT_EQ(SavedData::GetInt("completed_scene_6", 0), 3);  // the component's running count
  EXPECT_EQ(lock.completedSceneCount, 3);
  EXPECT_EQ(Get("scene_completed_5_res_1_action_show2"), "true");
  EXPECT_EQ(Get("scene_completed_5_res_1_action_hide9"), "true");
}

TEST_F(SceneLockDataTest, SceneCompletedFlagsShowObjectsOnlyWhenEveryListedSceneIsDone) {
  WriteScene("Map", R"([{"name": "marker", "components": [{"type": "SetSceneCompleted"}]},
                        {"name": "a_and_b", "components": [{"type": "DisableIfSceneIncomplete",
                                                            "scenesToCheck": ["A", "B"]}]},
                        {"name": "none", "components": [{"type": "DisableIfSceneIncomplete"}]}])");
  SavedData::SetInt("A_completed", 1);
  // A stored 0 means not finished, so "a_and_b" has one of its two scenes open and is switched
  // off, while an empty list leaves "none" on.
  SavedData::SetInt("B_completed", 0);
  ASSERT_TRUE(engine->scenes().LoadScene("Map"));
  engine::Object* aAndB = engine::Object::Find("a_and_b");
  engine::Object* none = engine::Object::Find("none");
  ASSERT_TRUE(aAndB && none);
  GameFrame();
  EXPECT_FALSE(aAndB->activeSelf());
  EXPECT_TRUE(none->activeSelf());

  // The key comes from the name of the scene that is open, here "Map".
  engine::Object::Find("marker")->GetComponent<Vantor::SetSceneCompleted>()->Set();
  EXPECT_EQ(SavedData::GetInt("Map_completed", 0), 1);

  SavedData::SetInt("B_completed", 1);
  // The check works both ways: called again once B is done, it switches the object back on.
  aAndB->GetComponent<Vantor::DisableIfSceneIncomplete>()->CheckIfScenesComplete();
  EXPECT_TRUE(aAndB->activeSelf());
}

}  // namespace
