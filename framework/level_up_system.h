#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"

namespace Vantor {

// The level bar of the running game. So far it counts experience and records the calls it receives;
// thresholds, the bar's fill, the stored values and the reward scene join it with the levels.
class LevelUpSystem : public engine::Component {
  ENGINE_CLASS(LevelUpSystem, engine::Component)

 public:
  static constexpr const char* TYPE_LEVEL_EXPONENTIAL = "app_data_type_level_exponential";
  static constexpr const char* TYPE_LEVEL_LINEAR = "app_data_type_level_linear";
  static constexpr float PROGRESS_BAR_START_VALUE = 0.42f;
  static constexpr float PROGRESS_BAR_END_VALUE = 2.65f;

  static engine::Handle<LevelUpSystem> instance;

  int currentLevel = 0;
  int experience = 0;
  int levelUpScore = 0;
  std::string levelIncrementType;
  float nextLevelScoreExponential = 0;
  int nextLevelScoreLinear = 0;
  bool hasRewardScene = false;
  std::string openedFromSceneID;

  // "AddExp(value)", "CalculateScoreToNextLevel()", "SetProgressBarFillValue()", "PlayNotEnoughLevel()".
  std::vector<std::string> recordedCalls;

  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int value) { currentLevel = value; }

  // Adds experience; the zero vector stands for the star's own position.
  void AddExp(int value, const engine::Vector3& beginPos);
  void CalculateScoreToNextLevel() { recordedCalls.push_back("CalculateScoreToNextLevel()"); }
  void SetProgressBarFillValue() { recordedCalls.push_back("SetProgressBarFillValue()"); }
  void PlayNotEnoughLevel() { recordedCalls.push_back("PlayNotEnoughLevel()"); }

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnRemoved() override;
};

}  // namespace Vantor
