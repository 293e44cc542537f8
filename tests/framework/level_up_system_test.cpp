/*
 * Drives a LevelUpSystem built by hand and checks how experience turns into levels.
 * SetSettingsValues works out the threshold for the current level, CalculateLevel spends
 * experience against it and stores the result, and SetProgressBarFillValue moves the mask and
 * shows the red dot that a press needs. The bar loads its saved level and experience on its first
 * frame, so tests that run frames set their own values afterwards.
 */
#include "core/saved_data.h"
#include "framework/level_up_system.h"
#include "saved_state_fixture.h"

using Vantor::LevelUpSystem;

namespace {

class LevelUpSystemTest : public SavedStateTest {
 protected:
  // Builds the bar with its three children and fills in the references that scene data would
  // otherwise give. The returned pointer does not own the bar; RemoveImmediate can end it earlier
  // than the test does.
  LevelUpSystem* MakeBar() {
    auto bar = engine::Object::Create("levels");
    auto mask = engine::Object::Create("mask", bar.get());
    auto dot = engine::Object::Create("red_dot", bar.get());
    auto text = engine::Object::Create("level_text", bar.get());
    auto* levels = bar->AddComponent<LevelUpSystem>();
    levels->progressBarMask = mask;
    levels->redDot = dot;
    dot->SetActive(false);  // as creation leaves it
    levels->levelText = text->AddComponent<engine::TextMesh>()->HandleAs<engine::TextMesh>();
    return levels;
  }
};

TEST_F(LevelUpSystemTest, CalculateLevelCountsThresholdsAndStores) {
  struct Case {
    const char* type;
    int score;
    float expo;
    int linear;
    int experience;
    int level, restExperience, threshold;
  };
  // With 260 experience, linear growth spends 100 and then 150, which leaves 10 at level 2 with
  // 200 needed next. Exponential growth by 1.5 spends the same two amounts but then needs 150 *
  // 1.5 = 225. 99 is one short of the first threshold. An unknown type gains no level, even with
  // 500 experience.
  for (const Case c : {Case{LevelUpSystem::TYPE_LEVEL_LINEAR, 100, 0, 50, 260, 2, 10, 200},
                       Case{LevelUpSystem::TYPE_LEVEL_EXPONENTIAL, 100, 1.5f, 0, 260, 2, 10, 225},
                       Case{LevelUpSystem::TYPE_LEVEL_LINEAR, 100, 0, 50, 99, 0, 99, 100},
                       Case{"other", 100, 1.5f, 50, 500, 0, 500, 100}}) {
    auto* levels = MakeBar();
    levels->SetSettingsValues(c.score, c.type, c.expo, c.linear);
    levels->experience = c.experience;
    levels->CalculateLevel();
    EXPECT_EQ(levels->currentLevel, c.level) << c.type << " " << c.experience;
    EXPECT_EQ(levels->experience, c.restExperience) << c.type;
    EXPECT_EQ(levels->levelUpScore, c.threshold) << c.type;
    EXPECT_EQ(levels->levelText->text, std::to_string(c.level));
    EXPECT_EQ(Kestrova::SavedData::GetInt("level", -1), c.level);
    EXPECT_EQ(Kestrova::SavedData::GetInt("experience", -1), c.restExperience);
    EXPECT_FALSE(levels->redDot->activeSelf());
    // Removes the bar, so that the next case starts with a single new one.
    engine::RemoveImmediate(&levels->object());
  }
}

TEST_F(LevelUpSystemTest, ThresholdAdvancesOncePerLevelReached) {
  auto* levels = MakeBar();
  // The level is set first because SetSettingsValues grows the threshold from the given score once
  // per level: 100 * 1.5 * 1.5 = 225, then 100 + 2 * 30 = 160. The second call starts from its own
  // score, not from 225.
  levels->currentLevel = 2;
  levels->SetSettingsValues(100, LevelUpSystem::TYPE_LEVEL_EXPONENTIAL, 1.5f, 0);
  EXPECT_EQ(levels->levelUpScore, 225);
  levels->SetSettingsValues(100, LevelUpSystem::TYPE_LEVEL_LINEAR, 0, 30);
  EXPECT_EQ(levels->levelUpScore, 160);
}

// A zero threshold (the manager's default) or a factor that truncates to 0 must neither loop forever
// nor divide by zero: the threshold is clamped to 1 and reported.
TEST_F(LevelUpSystemTest, ThresholdBelowOneIsClampedWithAnError) {
  auto* levels = MakeBar();
  levels->SetSettingsValues(0, LevelUpSystem::TYPE_LEVEL_LINEAR, 0, 0);
  EXPECT_EQ(levels->levelUpScore, 1);
  EXPECT_TRUE(LoggedContaining("below 1"));
  // At a threshold of 1 that never grows, each point buys one level: 3 points give level 3 with
  // nothing left.
  levels->experience = 3;
  levels->CalculateLevel();
  EXPECT_EQ(levels->currentLevel, 3);
  EXPECT_EQ(levels->experience, 0);

  // The bar is still at level 3, so the factor is applied here; at level 0 the threshold would
  // stay 2.
  levels->SetSettingsValues(2, LevelUpSystem::TYPE_LEVEL_EXPONENTIAL, 0.4f, 0);  // 2 * 0.4 truncates to 0
  EXPECT_EQ(levels->levelUpScore, 1);
  levels->experience = 5;
  levels->CalculateLevel();
  // Five more points at 1 each, on top of level 3.
  EXPECT_EQ(levels->currentLevel, 8);
}

TEST_F(LevelUpSystemTest, FillPlacesTheMaskAndShowsTheRedDotWhenFull) {
  auto* levels = MakeBar();
  levels->SetSettingsValues(100, LevelUpSystem::TYPE_LEVEL_LINEAR, 0, 0);
  levels->experience = 50;
  levels->SetProgressBarFillValue();
  // The mask travels 2.23 units for a full bar, starting at 0.42: half full gives 0.42 + 0.5 *
  // 2.23, and 150 of 100 gives 0.42 + 1.5 * 2.23.
  EXPECT_NEAR(levels->progressBarMask->transform().localPosition().x, 0.42f + 1.115f, 1e-5f);
  EXPECT_FALSE(levels->redDot->activeSelf());
  EXPECT_FALSE(levels->IsLevelIncreased());
  levels->experience = 150;  // not clamped
  levels->SetProgressBarFillValue();
  EXPECT_NEAR(levels->progressBarMask->transform().localPosition().x, 0.42f + 3.345f, 1e-5f);
  EXPECT_TRUE(levels->redDot->activeSelf());
  EXPECT_TRUE(levels->IsLevelIncreased());
}

TEST_F(LevelUpSystemTest, AddExpStoresAtOnceAndFirstFrameLoads) {
  // Stored before the first frame, which is when the bar reads them.
  Kestrova::SavedData::SetInt("experience", 40);
  Kestrova::SavedData::SetInt("level", 2);
  auto* levels = MakeBar();
  Frames(1);
  EXPECT_EQ(levels->experience, 40);
  EXPECT_EQ(levels->currentLevel, 2);
  EXPECT_EQ(levels->levelText->text, "2");
  levels->AddExp(0, {});
  levels->AddExp(15, {1, 2, 0});  // levels switched off: no star flies, still stored
  // 40 loaded + 0 + 15.
  EXPECT_EQ(Kestrova::SavedData::GetInt("experience", 0), 55);
}

TEST_F(LevelUpSystemTest, PressOnFullBarWithoutRewardSceneLevelsUpAndAddsCoins) {
  auto coinsObj = engine::Object::Create("coins");
  auto* coins = coinsObj->AddComponent<Vantor::CoinSystem>();
  auto* levels = MakeBar();
  // Lets the first frame load the stored values now; later it would replace the experience set
  // below.
  Frames(1);
  levels->SetSettingsValues(100, LevelUpSystem::TYPE_LEVEL_LINEAR, 0, 0);
  levels->OnColliderPressed();  // no red dot: nothing
  EXPECT_EQ(coins->Coins(), 0);
  levels->experience = 100;
  // Experience equal to the threshold already counts as full. The press depends on the red dot, so
  // this call has to come before it.
  levels->SetProgressBarFillValue();
  ASSERT_FALSE(levels->hasRewardScene);
  levels->OnColliderPressed();
  EXPECT_EQ(levels->currentLevel, 1);
  EXPECT_EQ(coins->Coins(), 100);
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 100);
}

TEST_F(LevelUpSystemTest, GameManagerHandsItsSettingsToTheBar) {
  auto* levels = MakeBar();
  // The manager's settings are applied to the level the bar has at load time: 100 + 1 * 50 = 150.
  // The load is additive, as a single load would remove the bar.
  levels->currentLevel = 1;
  WriteScene("s", R"([{"name": "gm", "components": [{"type": "Vantor.GameManager", "levelUpEnabled": true,
      "levelUpScore": 100, "levelIncrementType": "app_data_type_level_linear", "nextLevelScoreLinear": 50}]}])");
  engine->scenes().LoadScene("s", engine::LoadSceneMode::Additive);
  EXPECT_EQ(levels->levelUpScore, 150);
}

}  // namespace
