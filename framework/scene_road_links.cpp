#include "framework/scene_road_links.h"

#include "engine/engine_startup.h"

namespace Vantor {

std::function<void(PlayObj&, PlayObj::ApixSound&)> SceneRoadLinks::playSound;
std::function<void(PlayObj&)> SceneRoadLinks::playEndAnimations;
std::function<bool(PlayObj&)> SceneRoadLinks::isAnimating;
std::function<void(PlayObj&, const std::vector<engine::ScreenRect>&)> SceneRoadLinks::carryFromNotch;

namespace {
// After the links above in this file, so that their own construction cannot clear what it sets.
const bool s_linked = (SceneRoadLinks::UsePlayObjects(), true);
}  // namespace

void SceneRoadLinks::ResetForTests() { UsePlayObjects(); }

ENGINE_ON_STARTUP_RESET(&SceneRoadLinks::ResetForTests);

}  // namespace Vantor
