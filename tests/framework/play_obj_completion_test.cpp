/*
 * Checks how rules that pair scene references with action words decide, at creation, whether an
 * object is shown and what is written back to saved data. A test marks scenes as completed, stages
 * an object through Door and creates it, then reads the result, the hidden flag, the badge and the
 * saved state. Saved keys outlive the objects, so the loops over cases reset them first, while the
 * test of repeated visits relies on them staying.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "play_obj_rules_fixture.h"

using Kestrova::SavedData;

namespace {

class PlayObjCompletionTest : public PlayObjRulesTest {
 protected:
  // An object with imgID 3 and objectID "door", a lock badge (inactive in scene data) and the rules.
  Staged Door(const std::vector<std::string>& scenes, const std::vector<std::string>& actions) {
    Staged s = Stage("door");
    // The member is replaced on each call, so a test sees the badge of the object it staged last.
    badge = engine::Object::Create("badge");
    badge->SetActive(false);
    s.play->imgID = 3;
    s.play->objectID = "door";
    s.play->sceneLock = badge;
    // The two lists pair up by index: one scenes entry may name several scenes separated by
    // semicolons, and the action at the same index applies to all of them.
    s.play->actionOnSceneCompleteSCENES = scenes;
    s.play->actionOnSceneCompleteACTIONS = actions;
    return s;
  }
  // Key(7, "show") gives scene_completed_7_res_3_action_showdoor. The 3 and the final "door" must
  // match the imgID and objectID set in Door, or the rules would look under other keys.
  static std::string Key(int scene, const std::string& word) {
    return "scene_completed_" + std::to_string(scene) + "_res_3_action_" + word + "door";
  }
  // A missing key gives no value, which keeps it distinct from the empty string that a forgotten
  // completion leaves behind.
  static std::optional<std::string> State(int scene, const std::string& word) {
    return SavedData::GetString(Key(scene, word), std::nullopt);
  }
  static void Complete(int scene, const std::string& word) { SavedData::SetString(Key(scene, word), "true"); }
  engine::Handle<engine::Object> badge;
};

// The key is spelled out here instead of built with Key, so a wrong format in that helper cannot
// go unnoticed. The stored "true" turns into the action's own word once the rule has been applied.
TEST_F(PlayObjCompletionTest, KeyJoinsActionWordAndObjectIdWithoutSeparator) {
  SavedData::SetString("scene_completed_12_res_3_action_showdoor", "true");
  Staged s = Door({"[scene_id:12]"}, {"show"});
  EXPECT_TRUE(Create(s));
  EXPECT_EQ(SavedData::GetString("scene_completed_12_res_3_action_showdoor", ""), "show");
}

TEST_F(PlayObjCompletionTest, EachWordAgainstEachKeyState) {
  struct Case {
    std::string word;
    std::optional<std::string> before;  // none: absent
    bool shown;
    bool hiddenFlag;
    bool badgeShown;
    std::optional<std::string> after;
  };
  // For "show", the states "true", "unlocked" and "show" all count as completed, and the key ends
  // up holding the word. Without a completion, "show" keeps the object hidden and "unlock" keeps
  // the badge up, while "hide" and "lock" change nothing. A completed unknown word ends as
  // "unlocked".
  const std::vector<Case> cases = {
      {"show", std::nullopt, false, true, false, std::nullopt},
      {"show", "true", true, false, false, "show"},
      {"show", "unlocked", true, false, false, "show"},
      {"show", "show", true, false, false, "show"},
      {"show", "hide", false, true, false, "hide"},  // another word's state is no completion
      {"hide", std::nullopt, true, false, false, std::nullopt},
      {"hide", "true", false, true, false, "hide"},
      {"hide", "hide", false, true, false, "hide"},
      {"unlock", std::nullopt, true, false, true, std::nullopt},
      {"unlock", "true", true, false, false, "unlock"},
      {"lock", std::nullopt, true, false, false, std::nullopt},
      {"lock", "unlocked", true, false, true, "lock"},
      {"spin", "true", true, false, false, "unlocked"},  // an unknown word acts on nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " / " + c.before.value_or("absent"));
    // The cases share scene 7, so a case that expects an absent key must not inherit the state an
    // earlier one wrote.
    SavedData::DeleteKey(Key(7, c.word));
    if (c.before) SavedData::SetString(Key(7, c.word), *c.before);
    Staged s = Door({"[scene_id:7]"}, {c.word});
    EXPECT_EQ(Create(s), c.shown);
    EXPECT_EQ(s.play->hiddenObject, c.hiddenFlag);
    EXPECT_EQ(badge->activeSelf(), c.badgeShown);
    EXPECT_EQ(State(7, c.word), c.after);
  }
}

TEST_F(PlayObjCompletionTest, CompletionsCountDistinctScenesAgainstTheNumberOfRules) {
  struct Case {
    std::vector<std::string> scenes;
    std::vector<int> completed;
    bool shown;
  };
  // One rule naming scenes 3 and 5 needs just one of them: completing 5 alone makes 1 of 1 and
  // shows the object. Two rules on scenes 3 and 5 with only 3 completed make 1 of 2, so it stays
  // hidden.
  const std::vector<Case> cases = {
      {{"[scene_id:3];[scene_id:5]"}, {}, false},
      {{"[scene_id:3];[scene_id:5]"}, {3}, true},
      {{"[scene_id:3];[scene_id:5]"}, {5}, true},
      // Two rules on one scene: the scene counts once, the rules never fire and scene data holds.
      {{"[scene_id:3]", "[scene_id:3]"}, {}, false},
      {{"[scene_id:3]", "[scene_id:3]"}, {3}, true},
      // Two rules on two scenes need both.
      {{"[scene_id:3]", "[scene_id:5]"}, {3}, false},
      {{"[scene_id:3]", "[scene_id:5]"}, {3, 5}, true},
      // Empty, zero and malformed references are skipped.
      {{";[scene_id:0];[scene_id:x];[scene_id:9]"}, {9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenes.front() + " x" + std::to_string(c.scenes.size()) + ", completed " +
                 std::to_string(c.completed.size()));
    // Scenes 3, 5 and 9 recur or stay completed across cases, and a leftover completion would add
    // to the next count.
    SavedData::Clear();
    for (int scene : c.completed) Complete(scene, "show");
    Staged s = Door(c.scenes, std::vector<std::string>(c.scenes.size(), "show"));
    EXPECT_EQ(Create(s), c.shown);
  }
}

TEST_F(PlayObjCompletionTest, RulesAreReappliedOnEveryVisit) {
  Complete(4, "unlock");
  for (int visit = 0; visit < 2; ++visit) {
    // The first visit turns the saved "true" into "unlock", and the second must get the same
    // result from that state. The "hide" rule names the same scene but has its own key, which
    // stays absent, so the object remains shown.
    Staged s = Door({"[scene_id:4]", "[scene_id:4]"}, {"unlock", "hide"});
    EXPECT_TRUE(Create(s)) << visit;
    EXPECT_FALSE(badge->activeSelf()) << visit;
    EXPECT_EQ(State(4, "unlock"), "unlock");
  }
}

TEST_F(PlayObjCompletionTest, HardHideWithHardShowRulesForgetsPlainCompletions) {
  // Scene 1 hard-hides the object, scene 2 will hard-show it; the plain "show" of scene 3 is completed.
  const std::vector<std::string> scenes = {"[scene_id:1]", "[scene_id:2]", "[scene_id:3]"};
  const std::vector<std::string> words = {"hard_hide", "hard_show", "show"};
  Complete(1, "hard_hide");
  Complete(3, "show");
  Staged s = Door(scenes, words);
  EXPECT_FALSE(Create(s));
  EXPECT_TRUE(s.play->hiddenObject);
  EXPECT_EQ(State(1, "hard_hide"), "hard_hide");
  EXPECT_EQ(State(3, "show"), "");  // the completion is forgotten, not applied

  // Once scene 2 is completed the hard show wins over the hard hide.
  Complete(2, "hard_show");
  // The first creation emptied this state, so it is completed again to show that it is forgotten
  // even when the hard show wins.
  Complete(3, "show");
  Staged again = Door(scenes, words);
  EXPECT_TRUE(Create(again));
  EXPECT_FALSE(again.play->hiddenObject);
  EXPECT_EQ(State(2, "hard_show"), "hard_show");
  EXPECT_EQ(State(3, "show"), "");
}

TEST_F(PlayObjCompletionTest, HardHideWithoutHardShowLeavesPlainRulesTheirCompletions) {
  Complete(1, "hard_hide");
  Complete(3, "unlock");
  // Without "hard_show" among the words, the completion of scene 3 is applied and saved as
  // "unlock" instead of being emptied, although the object itself is hidden.
  Staged s = Door({"[scene_id:1]", "[scene_id:3]"}, {"hard_hide", "unlock"});
  EXPECT_FALSE(Create(s));
  EXPECT_EQ(State(3, "unlock"), "unlock");
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(PlayObjCompletionTest, HardShowShowsOnItsFirstCompletedSceneAndReadsNoFurther) {
  struct Case {
    std::vector<int> completed;
    bool shown;
    std::optional<std::string> sixAfter;
  };
  // With only scene 6 completed, its state becomes "hard_show". With 5 and 6 completed, scene 5
  // already decides, so the state of 6 is still the "true" the test stored.
  for (const Case& c : {Case{{}, false, std::nullopt}, Case{{6}, true, "hard_show"}, Case{{5, 6}, true, "true"}}) {
    SCOPED_TRACE(c.completed.size());
    SavedData::Clear();
    for (int scene : c.completed) Complete(scene, "hard_show");
    Staged s = Door({"[scene_id:5];[scene_id:6]"}, {"hard_show"});
    s.play->visible = false;  // hidden in scene data
    EXPECT_EQ(Create(s), c.shown);
    EXPECT_EQ(State(6, "hard_show"), c.sixAfter);
  }
  // With both hard words an uncompleted hard show hides the object.
  SavedData::Clear();
  // Neither scene is completed here, so the hiding comes from the pending hard show and not from a
  // completed hard hide.
  Staged both = Door({"[scene_id:8]", "[scene_id:5]"}, {"hard_hide", "hard_show"});
  EXPECT_FALSE(Create(both));
  EXPECT_TRUE(both.play->hiddenObject);
  Complete(5, "hard_show");
  Staged shown = Door({"[scene_id:8]", "[scene_id:5]"}, {"hard_hide", "hard_show"});
  EXPECT_TRUE(Create(shown));
}

TEST_F(PlayObjCompletionTest, ObjectsWithoutRendererOrRulesAreLeftAlone) {
  Complete(7, "hide");
  Staged bare = Stage("bare", false);
  bare.play->imgID = 3;
  bare.play->objectID = "door";
  bare.play->actionOnSceneCompleteSCENES = {"[scene_id:7]"};
  bare.play->actionOnSceneCompleteACTIONS = {"hide"};
  EXPECT_TRUE(Create(bare));
  // An applied "hide" would have changed the state to "hide", so the untouched "true" shows that
  // the rules did not run for this object.
  EXPECT_EQ(State(7, "hide"), "true");
}

}  // namespace
