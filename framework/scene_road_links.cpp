#include "framework/scene_road_links.h"

namespace Vantor {

std::function<bool(const std::string&, SceneStatusList::SceneStatus)> SceneRoadLinks::getSceneStatus;
std::function<void(const std::string&)> SceneRoadLinks::setSceneStatusCompleted;
std::function<void()> SceneRoadLinks::setSceneCompletedFlag;
std::function<void(const std::string&)> SceneRoadLinks::setTemplateTimestamp;
std::function<bool()> SceneRoadLinks::isAudioPlaying;
std::function<void(PlayObj&, PlayObj::ApixSound&)> SceneRoadLinks::playSound;
std::function<void(PlayObj&)> SceneRoadLinks::playEndAnimations;
std::function<bool(PlayObj&)> SceneRoadLinks::isAnimating;
std::function<void(PlayObj&, const std::vector<engine::ScreenRect>&)> SceneRoadLinks::carryFromNotch;

void SceneRoadLinks::ResetForTests() {
  getSceneStatus = nullptr;
  setSceneStatusCompleted = nullptr;
  setSceneCompletedFlag = nullptr;
  setTemplateTimestamp = nullptr;
  isAudioPlaying = nullptr;
  playSound = nullptr;
  playEndAnimations = nullptr;
  isAnimating = nullptr;
  carryFromNotch = nullptr;
}

}  // namespace Vantor
