#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/prefab.h"
#include "engine/routine.h"
#include "engine/text/text_mesh.h"

namespace Vantor {

// The level bar of the running game: counts experience toward the next level, shows the fill, the
// level number and a red dot while full, and hands the level-up to the "Reward" scene. Experience is
// stored on every addition ("experience"), level and experience together on every level count ("level").
class LevelUpSystem : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(LevelUpSystem, engine::Component)

 public:
  static constexpr const char* TYPE_LEVEL_EXPONENTIAL = "app_data_type_level_exponential";
  static constexpr const char* TYPE_LEVEL_LINEAR = "app_data_type_level_linear";
  static constexpr float PROGRESS_BAR_START_VALUE = 0.42f;
  static constexpr float PROGRESS_BAR_END_VALUE = 2.65f;
  static constexpr const char* REWARD_SCENE = "Reward";

  static engine::Handle<LevelUpSystem> instance;

  // Scene data.
  engine::Handle<engine::Object> progressBarMask;
  engine::Handle<engine::TextMesh> levelText;
  engine::Handle<engine::Object> redDot;
  std::shared_ptr<engine::Prefab> expPrefab;
  engine::Handle<engine::Object> expStar;

  engine::Vector3 maskPosition{0, 0, 0};
  int currentLevel = 0;
  int experience = 0;
  int levelUpScore = 0;
  std::string levelIncrementType;
  float nextLevelScoreExponential = 0;
  int nextLevelScoreLinear = 0;
  bool hasRewardScene = false;
  std::string openedFromSceneID;
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::ComponentBuilder<LevelUpSystem>& d) {
    d.Field("progressBarMask", &LevelUpSystem::progressBarMask)
        .Field("levelText", &LevelUpSystem::levelText)
        .Field("redDot", &LevelUpSystem::redDot)
        .Field("expPrefab", &LevelUpSystem::expPrefab)
        .Field("expStar", &LevelUpSystem::expStar)
        .Method("AddExp", &LevelUpSystem::AddExpAtStar);
  }

  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int value) { currentLevel = value; }

  // Adds experience (stored at once) and flies a star from `beginPos`; the zero vector stands for the
  // star's own position.
  void AddExp(int value, const engine::Vector3& beginPos);
  // The form scene data binds to ("AddExp" with an int): the star flies from its own position.
  void AddExpAtStar(int value) { AddExp(value, engine::Vector3(0, 0, 0)); }
  // Turns full thresholds into levels and stores level and experience.
  void CalculateLevel();
  // Advances the threshold once per level reached.
  void CalculateScoreToNextLevel();
  void SetSettingsValues(int score, const std::string& type, float nextExpo, int nextLinear);
  void SetProgressBarFillValue();
  bool IsLevelIncreased() const;
  void PlayNotEnoughLevel();

  void OnColliderPressed() override;

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  // The threshold after one more level; never below 1.
  int NextThreshold(int score) const;
  bool KnownType() const;
  void ClampThreshold();
  void ShowLevel();
  engine::Routine FlyIn(engine::Handle<engine::Object> star);
};

}  // namespace Vantor
