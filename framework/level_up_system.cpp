/*
 * Experience enters through AddExp, which saves it and sends off a star; when the star lands,
 * FlyIn redraws the label and the fill, and a full bar lights the red dot. A press while the dot
 * is lit either loads the reward scene or counts the levels on the spot through CalculateLevel.
 * The threshold is not saved: SetSettingsValues rebuilds it from the base score and the
 * currentLevel held at that moment.
 */
#include "framework/level_up_system.h"

#include <cmath>

#include "core/saved_data.h"
#include "engine/animation/animator.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/bars_container.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/landing_pulse.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(LevelUpSystem);

engine::Handle<LevelUpSystem> LevelUpSystem::instance;

ENGINE_ON_STARTUP_RESET(&LevelUpSystem::ResetForTests);

namespace {
using Kestrova::SavedData;
constexpr const char* kExperienceKey = "experience";
constexpr const char* kLevelKey = "level";
constexpr float kStarSpeed = 10;
}  // namespace

void LevelUpSystem::OnCreate() {
  // The first component created becomes the shared instance; a later one leaves it alone.
  if (!instance) instance = HandleAs<LevelUpSystem>();
  maskPosition = object().transform().position();
  if (redDot) redDot->SetActive(false);
  // A negative build index is taken to mean there is no reward scene, and presses then count
  // levels in place.
  hasRewardScene = engine::GetScenes().BuildIndexOf(REWARD_SCENE) >= 0;
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
}

void LevelUpSystem::OnFirstFrame() {
  experience = SavedData::GetInt(kExperienceKey, 0);
  currentLevel = SavedData::GetInt(kLevelKey, 0);
  ShowLevel();
}

void LevelUpSystem::OnRemoved() {
  // Only the registered component clears the handle, so removing a duplicate leaves the real
  // instance reachable.
  if (instance.get() == this) instance.reset();
}

void LevelUpSystem::ShowLevel() {
  if (levelText) levelText->text = std::to_string(currentLevel);
}

bool LevelUpSystem::KnownType() const {
  return levelIncrementType == TYPE_LEVEL_EXPONENTIAL || levelIncrementType == TYPE_LEVEL_LINEAR;
}

// A threshold below 1 would never let a level count finish (and would divide the fill by zero): it is
// clamped to 1 and the settings are reported.
void LevelUpSystem::ClampThreshold() {
  if (levelUpScore >= 1) return;
  engine::Engine::Current().log().Error("LevelUpSystem: level threshold " + std::to_string(levelUpScore) +
                                        " is below 1 (type '" + levelIncrementType + "'); using 1");
  levelUpScore = 1;
}

// The cast drops the fraction: 100 with a factor of 1.5 grows to 150, 225, then 337 rather than
// 337.5. An unknown type returns the score unchanged. Both callers clamp right after storing the
// result.
int LevelUpSystem::NextThreshold(int score) const {
  if (levelIncrementType == TYPE_LEVEL_EXPONENTIAL) return static_cast<int>(nextLevelScoreExponential * static_cast<float>(score));
  if (levelIncrementType == TYPE_LEVEL_LINEAR) return score + nextLevelScoreLinear;
  return score;
}

// Grows the threshold from its present value, so it must start from the base score; a second run
// without resetting that would compound the growth. Base 100 with a linear step of 50 at level 3
// gives 150, 200, 250.
void LevelUpSystem::CalculateScoreToNextLevel() {
  if (!KnownType()) return;
  ClampThreshold();
  for (int i = 0; i < currentLevel; ++i) {
    levelUpScore = NextThreshold(levelUpScore);
    ClampThreshold();
  }
}

void LevelUpSystem::SetSettingsValues(int score, const std::string& type, float nextExpo, int nextLinear) {
  levelUpScore = score;
  levelIncrementType = type;
  nextLevelScoreExponential = nextExpo;
  nextLevelScoreLinear = nextLinear;
  // Runs after all four settings are stored, and before the fill, which divides by the resulting
  // threshold.
  CalculateScoreToNextLevel();
  SetProgressBarFillValue();
}

bool LevelUpSystem::IsLevelIncreased() const {
  // This method is const and cannot clamp, so it answers as if the threshold were already 1.
  if (levelUpScore < 1) return experience >= 1;  // the clamped threshold
  return static_cast<float>(experience) / static_cast<float>(levelUpScore) * 100.0f >= 100.0f;
}

void LevelUpSystem::SetProgressBarFillValue() {
  ClampThreshold();
  const float fill = static_cast<float>(experience) / static_cast<float>(levelUpScore);
  if (progressBarMask) {
    // Maps the fill linearly onto the mask's local x: 0 gives 0.42, 0.5 gives 1.535 and 1 gives
    // 2.65.
    progressBarMask->transform().SetLocalPosition(
        engine::Vector3(fill * (PROGRESS_BAR_END_VALUE - PROGRESS_BAR_START_VALUE) + PROGRESS_BAR_START_VALUE, 0, 0));
    maskPosition = progressBarMask->transform().localPosition();
  }
  // This can only light the dot; CalculateLevel is what puts it out again.
  if (IsLevelIncreased() && redDot) redDot->SetActive(true);
}

void LevelUpSystem::CalculateLevel() {
  int counted = 0;
  if (KnownType()) {
    ClampThreshold();
    // Each pass removes at least 1 because of the clamp, so the loop ends. With 270 experience,
    // threshold 100 and a linear step of 50, it takes 100, then 150, and leaves 20 experience, two
    // levels more and a threshold of 200.
    while (experience >= levelUpScore) {
      experience -= levelUpScore;
      levelUpScore = NextThreshold(levelUpScore);
      ClampThreshold();
      ++counted;
    }
  }
  currentLevel += counted;
  ShowLevel();
  SetProgressBarFillValue();
  // Must follow the fill update, which lights the dot again if the bar is still full, as it can be
  // with an unknown type.
  if (redDot) redDot->SetActive(false);
  SavedData::SetInt(kLevelKey, currentLevel);
  SavedData::SetInt(kExperienceKey, experience);
}

void LevelUpSystem::AddExp(int value, const engine::Vector3& beginPos) {
  if (value == 0) return;
  experience += value;
  engine::Vector3 start = beginPos;
  if (start == engine::Vector3(0, 0, 0) && expStar) start = expStar->transform().position();
  if (expPrefab) {
    auto star = engine::Instantiate(*expPrefab, start, engine::Quaternion::Identity(), &object());
    if (star) {
      // The prefab's own z, when its data holds a position of at least three numbers, is added to
      // the start depth, because instantiating at `start` does not take it into account.
      float prefabZ = 0;
      const auto& data = expPrefab->data();
      if (data.is_object() && data.contains("position") && data["position"].is_array() && data["position"].size() > 2)
        prefabZ = data["position"][2].get<float>();
      engine::Vector3 p = star->transform().position();
      star->transform().SetPosition(engine::Vector3(p.x, p.y, p.z + prefabZ));
      if (GameManager::instance && GameManager::instance->levelUpEnabled) StartRoutine(FlyIn(star));
    }
  }
  // Saved whether or not a star could be made, so the gain does not depend on the animation.
  SavedData::SetInt(kExperienceKey, experience);
}

engine::Routine LevelUpSystem::FlyIn(engine::Handle<engine::Object> star) {
  for (;;) {
    // Checked again after every wait, since either object may be removed between frames. Ending
    // early skips only the redraw; AddExp has already stored the experience.
    if (!star || !expStar) co_return;
    if (!FlyStep(*star, expStar->transform().position(), kStarSpeed)) break;
    co_await engine::WaitFrame{};
  }
  ShowLevel();
  engine::Remove(star.get());
  StartRoutine(LandingPulse(expStar, expStar->transform().position(), nullptr));
  SetProgressBarFillValue();
}

void LevelUpSystem::PlayNotEnoughLevel() {
  if (expStar) {
    if (auto* animator = expStar->GetComponent<engine::Animator>()) animator->Play("locked_with_level_not_enough");
  }
  if (AudioPlayerSounds::instance)
    AudioPlayer::PlayAudioClip(AudioPlayerSounds::instance->vantorWrong, audioSource.get(), 1, false, false);
}

void LevelUpSystem::OnColliderPressed() {
  // The lit dot is the only thing that makes a press count.
  if (!redDot || !redDot->activeSelf()) return;
  if (hasRewardScene) {
    // The bars are detached and marked to survive before the load begins, so that they are not
    // lost with the current scene.
    if (auto* bars = engine::Engine::Current().FindComponentOfType<BarsContainer>()) {
      bars->object().transform().SetParent(nullptr);
      engine::KeepAcrossLoads(&bars->object());
    }
    // Read before the load, while the scene being left is still the active one.
    openedFromSceneID = engine::GetScenes().activeScene().name();
    GameManager::LoadScene(REWARD_SCENE);
    return;
  }
  CalculateLevel();
  if (CoinSystem::instance) CoinSystem::instance->AddCoins(100, engine::Vector3(0, 0, 0));
}

}  // namespace Vantor
