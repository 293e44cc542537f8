#include "framework/game_manager.h"

#include "ads/ad_location.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "framework/legacy_data_import.h"
#include "framework/template.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(GameManager, "Vantor.GameManager");

engine::Handle<GameManager> GameManager::instance;
bool GameManager::hasInstance = false;
float GameManager::border_x = 0;
float GameManager::ratio = 0;
bool GameManager::s_isLoadingScene = false;
std::optional<std::vector<int>> GameManager::s_mapSceneQueue;
std::vector<std::string> GameManager::recordedCalls;

namespace {
std::string Flag(bool value) { return value ? "true" : "false"; }
}  // namespace

void GameManager::Describe(engine::ComponentBuilder<GameManager>& d) {
  d.Field("coinsEnabled", &GameManager::coinsEnabled)
      .Field("levelUpEnabled", &GameManager::levelUpEnabled)
      .Field("timerEnabled", &GameManager::timerEnabled)
      .Field("transitionEnabled", &GameManager::transitionEnabled)
      .Field("levelUpScore", &GameManager::levelUpScore)
      .Field("levelIncrementType", &GameManager::levelIncrementType)
      .Field("nextLevelScoreExponential", &GameManager::nextLevelScoreExponential)
      .Field("nextLevelScoreLinear", &GameManager::nextLevelScoreLinear)
      .Field("game_id", &GameManager::game_id)
      .Field("useBetweenScenesInsteadOfBranchEnd", &GameManager::useBetweenScenesInsteadOfBranchEnd);
}

void GameManager::OnCreate() {
  if (instance) return;
  instance = HandleAs<GameManager>();
  const auto& screen = engine::Engine::Current().screen();
  SetSize(screen.width, screen.height);
  hasInstance = true;
}

void GameManager::SetSize(int w, int h) {
  const float width = static_cast<float>(w);
  const float height = static_cast<float>(h);
  if (width / height > 1) {
    border_x = ((768.0f / height) * width - 1024.0f) * 0.5f;
    ratio = height / 768.0f;
  } else {
    border_x = 0;
  }
}

void GameManager::CopyAIRVersionData() { LegacyDataImport::CopyAIRVersionData(game_id); }

void GameManager::LoadNextScene() { recordedCalls.push_back("LoadNextScene()"); }

void GameManager::LoadScene(const std::string& name) { recordedCalls.push_back("LoadScene(" + name + ")"); }

void GameManager::LoadLastMapScene() { recordedCalls.push_back("LoadLastMapScene()"); }

void GameManager::ReloadScene() { recordedCalls.push_back("ReloadScene()"); }

void GameManager::TryLoadSceneViaTemplate(const std::string& name) {
  recordedCalls.push_back("TryLoadSceneViaTemplate(" + name + ")");
}

void GameManager::StartSceneLoading(const std::string& name, bool allowOvertake, bool allowReload) {
  recordedCalls.push_back("StartSceneLoading(" + name + "," + Flag(allowOvertake) + "," + Flag(allowReload) + ")");
}

void GameManager::StartSceneLoading(int buildIndex, bool allowOvertake, bool allowReload) {
  recordedCalls.push_back("StartSceneLoading(" + std::to_string(buildIndex) + "," + Flag(allowOvertake) + "," +
                          Flag(allowReload) + ")");
}

const Kestrova::Ads::AdLocationKeyword& GameManager::GetKeyword() {
  if (instance && instance->useBetweenScenesInsteadOfBranchEnd) return Kestrova::Ads::AdLocation::KEYWORD_BETWEEN_SCENES;
  return Kestrova::Ads::AdLocation::KEYWORD_BRANCH_END;
}

void GameManager::TryRebuildMapQueueWith(int buildIndex) {
  recordedCalls.push_back("TryRebuildMapQueueWith(" + std::to_string(buildIndex) + ")");
}

void GameManager::RemoveMapQueueFrom(int index, bool including) {
  recordedCalls.push_back("RemoveMapQueueFrom(" + std::to_string(index) + "," + Flag(including) + ")");
}

int GameManager::lastMapScene() { return 1; }

bool GameManager::IsFirstMap(int buildIndex) {
  return !s_mapSceneQueue || s_mapSceneQueue->empty() || s_mapSceneQueue->front() == buildIndex;
}

void GameManager::SetTransition(bool active) { recordedCalls.push_back("SetTransition(" + Flag(active) + ")"); }

void GameManager::ForceFadeIn(bool fadeIn) { recordedCalls.push_back("ForceFadeIn(" + Flag(fadeIn) + ")"); }

void GameManager::ForceOverlayAlpha(float alpha) {
  recordedCalls.push_back("ForceOverlayAlpha(" + std::to_string(alpha) + ")");
}

void GameManager::ActivateObjects(const std::vector<engine::Handle<engine::Object>>& objects, bool active) {
  recordedCalls.push_back("ActivateObjects(" + std::to_string(objects.size()) + "," + Flag(active) + ")");
}

void GameManager::DontDestroyObj(const std::string& objectName) {
  recordedCalls.push_back("DontDestroyObj(" + objectName + ")");
}

void GameManager::SetBorders() { recordedCalls.push_back("SetBorders()"); }

void GameManager::PlaySoundtrack() { recordedCalls.push_back("PlaySoundtrack()"); }

void GameManager::ResetForTests() {
  instance.reset();
  hasInstance = false;
  border_x = 0;
  ratio = 0;
  s_isLoadingScene = false;
  s_mapSceneQueue.reset();
  recordedCalls.clear();
}

}  // namespace Vantor
