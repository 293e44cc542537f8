#include "framework/scene_road_links.h"

namespace Vantor {

std::function<void(PlayObj&, PlayObj::ApixSound&)> SceneRoadLinks::playSound;
std::function<void(PlayObj&)> SceneRoadLinks::playEndAnimations;
std::function<bool(PlayObj&)> SceneRoadLinks::isAnimating;
std::function<void(PlayObj&, const std::vector<engine::ScreenRect>&)> SceneRoadLinks::carryFromNotch;

void SceneRoadLinks::ResetForTests() {
  playSound = nullptr;
  playEndAnimations = nullptr;
  isAnimating = nullptr;
  carryFromNotch = nullptr;
}

}  // namespace Vantor
