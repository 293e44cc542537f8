/*
 * Checks how saved status values and completed scenes decide whether a play object is shown and
 * which sprite it carries. Statuses are stored as fractions while rules are written in percent, so
 * 0.4 meets a rule for 40. The rules are read in the creation step, so each test saves its state,
 * stages a lamp, fills one rule list and then calls `Create`. Equality rules can also look at a
 * saved verdict and at earlier values; threshold rules go by the current value.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"
#include "framework/scene_status_list.h"
#include "framework/status_bar_controller.h"
#include "play_obj_rules_fixture.h"

using Kestrova::SavedData;
using Vantor::PlayObj;
using Vantor::StatusBarController;
using Action = PlayObj::VisibilityAction;

namespace {

class PlayObjStatusRulesTest : public PlayObjRulesTest {
 protected:
  // The three pictures have the same size and differ only as objects, so the sprite checks work by
  // pointer.
  void SetUp() override {
    PlayObjRulesTest::SetUp();
    own = Picture();
    low = Picture();
    high = Picture();
  }
  static std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
  }
  Staged Lamp() {
    Staged s = Stage("lamp");
    s.sprite->sprite = own;
    // The id is part of the key under which a verdict is saved, "lamp_show_hide_eq".
    s.play->objectID = "lamp";
    return s;
  }
  std::shared_ptr<engine::Sprite> own, low, high;
};

// 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to the
// even 12, the second up to the even 38. 0.126 is no tie and rounds to 13. A Hide rule gives the
// opposite answer, so a value that does not match leaves the object shown.
TEST_F(PlayObjStatusRulesTest, EqualityRoundsThePercentHalfToEven) {
  struct Case {
    float status;
    int isEqualTo;
    Action action;
    bool shown;
  };
  const std::vector<Case> cases = {
      {0.125f, 12, Action::Show, true},   // 12.5 rounds to 12
      {0.125f, 13, Action::Show, false},
      {0.375f, 38, Action::Show, true},   // 37.5 rounds to 38
      {0.375f, 37, Action::Show, false},
      {0.126f, 13, Action::Show, true},
      {0.125f, 12, Action::Hide, false},
      {0.125f, 13, Action::Hide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " = " + std::to_string(c.isEqualTo));
    // Starts each case without verdicts or earlier values, which could otherwise decide a rule
    // that does not match.
    SavedData::Clear();
    SavedData::SetString("mood", StatusBarController::ValueText(c.status));
    Staged s = Lamp();
    s.play->showIfStatusIsOfSpecificValue = {{"mood", c.isEqualTo, c.action}};
    EXPECT_EQ(Create(s), c.shown);
  }
}

// The current value is 60 and the rule asks for 40, so there is no direct match and the fallbacks
// decide. A stored verdict comes first: 0 hides even though 40 was once reached, while 1 and 5
// both show. With no verdict, having been at 40 earlier is enough to show.
TEST_F(PlayObjStatusRulesTest, EqualityFallsBackOnTheBarsVerdictThenOnTheStatusHistory) {
  struct Case {
    const char* label;
    int verdict;  // -1: none stored
    bool onceAtValue;
    bool shown;
  };
  for (const Case c : {Case{"verdict shown", 1, false, true}, Case{"verdict hidden", 0, true, false},
                       Case{"other verdict", 5, false, true}, Case{"history", -1, true, true},
                       Case{"never", -1, false, false}}) {
    SCOPED_TRACE(c.label);
    // The history lives in the saved data, so without this the 0.4 from "history" would still
    // count in "never".
    SavedData::Clear();
    // The order matters: 0.4 must be written before 0.6 so that it remains only as an earlier
    // value.
    if (c.onceAtValue) StatusBarController::SetStatValue("mood", 0.4f);
    StatusBarController::SetStatValue("mood", 0.6f);
    if (c.verdict != -1) SavedData::SetInt("lamp_show_hide_eq", c.verdict);
    Staged s = Lamp();
    s.play->showIfStatusIsOfSpecificValue = {{"mood", 40, Action::Show}};
    EXPECT_EQ(Create(s), c.shown);
  }
}

// A lone Show rule for 40 would show the lamp with this same history, as the "history" case above
// proves. Here the Hide rule has already matched at 60, so the history no longer counts and the
// lamp stays hidden.
TEST_F(PlayObjStatusRulesTest, OnceBothActionsWereMetOnlyAnExactMatchChangesVisibility) {
  StatusBarController::SetStatValue("mood", 0.4f);
  StatusBarController::SetStatValue("mood", 0.6f);
  Staged s = Lamp();
  // The first rule matches and hides; the second would show by the history but both actions are met.
  s.play->showIfStatusIsOfSpecificValue = {{"mood", 60, Action::Hide}, {"mood", 40, Action::Show}};
  EXPECT_FALSE(Create(s));
}

// Each rule sets visibility in both directions, and a later rule overwrites an earlier one. At 60,
// thresholds 50 then 90 give shown and then hidden; in reverse order the lamp ends up shown.
// Exactly 50 has not passed 50.
TEST_F(PlayObjStatusRulesTest, ThresholdVisibilityIsStrictAndTheLastRuleWins) {
  struct Case {
    std::vector<PlayObj::ActionWhenReachingSpecificStatusValue> rules;
    float status;
    bool shown;
  };
  const std::vector<Case> cases = {
      {{{"mood", 50, Action::Show}}, 0.6f, true},
      {{{"mood", 50, Action::Show}}, 0.5f, false},
      {{{"mood", 50, Action::Hide}}, 0.6f, false},
      {{{"mood", 50, Action::Hide}}, 0.2f, true},
      {{{"mood", 50, Action::Show}, {"mood", 90, Action::Show}}, 0.6f, false},
      {{{"mood", 90, Action::Show}, {"mood", 50, Action::Show}}, 0.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rules.size()) + " rules at " + std::to_string(c.status));
    // Older values are not cleared, yet 0.5 right after 0.6 still hides the lamp, so having passed
    // the threshold earlier does not count.
    StatusBarController::SetStatValue("mood", c.status);
    Staged s = Lamp();
    s.play->actionsOnStatusChange = c.rules;
    EXPECT_EQ(Create(s), c.shown);
  }
}

// Rules are read in list order, and one with a lower threshold than a rule before it is skipped
// even if that earlier rule was not passed. With {60, 30} at 40, the 30 is skipped and 60 is not
// reached, so the sprite stays `own`; at 70 the first rule applies and gives `low`. At exactly 30
// nothing has been passed.
TEST_F(PlayObjStatusRulesTest, StatusImageIsTheHighestPassedAscendingThreshold) {
  struct Case {
    std::vector<int> values;  // first rule gets `low`, second `high`
    float status;
    const std::shared_ptr<engine::Sprite>* expected;
  };
  const std::vector<Case> cases = {
      {{30, 60}, 0.7f, &high}, {{30, 60}, 0.4f, &low}, {{30, 60}, 0.3f, &own},
      {{60, 30}, 0.4f, &own},  // the lower rule after a higher one is ignored
      {{60, 30}, 0.7f, &low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.values[0]) + "," + std::to_string(c.values[1]) + " at " + std::to_string(c.status));
    StatusBarController::SetStatValue("mood", c.status);
    Staged s = Lamp();
    s.play->ImageChangeWhenStatusIsHigherThan = {{"mood", c.values[0], low}, {"mood", c.values[1], high}};
    Create(s);
    EXPECT_EQ(s.sprite->sprite, *c.expected);
  }
}

// Only "Scene5" gets a completed entry, so the later rule for "Scene6" must not overwrite `low`
// with `high`. The entry has to be saved before `Create`, which is when the rules are read.
TEST_F(PlayObjStatusRulesTest, ImageChangeRulesFollowCompletedScenes) {
  Vantor::SceneStatusList::SetStatusEntry("Scene5", Vantor::SceneStatusList::SceneStatus::COMPLETED, true);
  Staged s = Lamp();
  s.play->imageChangeRules = {{"Scene5", Vantor::SceneStatusList::SceneStatus::COMPLETED, low},
                              {"Scene6", Vantor::SceneStatusList::SceneStatus::COMPLETED, high}};
  Create(s);
  EXPECT_EQ(s.sprite->sprite, low);
}

}  // namespace
