/*
 * Works out club scene names from the screen's current shape and uses them to load, find and
 * unload those scenes. Opening puts up the input blocker and starts an additive load; the
 * component in the loaded scene then removes the blocker, registers itself as instance and slides
 * its root in. Closing goes back through instance to slide the same root out before the scene is
 * unloaded. The queries keep no record of their own: they walk the engine's scene list each time.
 */
#include "club/screens/subscription_manager.h"

#include <algorithm>

#include "ads/ad_services.h"
#include "club/account/authentication.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/blocker_popup.h"
#include "club/screens/screen_tweens.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::SubscriptionManager {

ENGINE_REGISTER_COMPONENT(SubscriptionManager);

using Config::SubscriptionFirebaseAnalytics;

// These must match the names ByOrientation builds. A scene left out would not count in
// IsSubscriptionScene, so the loading controller would ignore its unloading and could call back
// while it is still open.
const std::vector<std::string> SubscriptionManager::SUBSCRIPTION_SCENES = {"Subscription_Screen",
                                                                           "Subscription_Screen_Portrait",
                                                                           "Parental_Gate_Screen",
                                                                           "Parental_Gate_Screen_Portrait",
                                                                           "Signin_Screen",
                                                                           "Signin_Screen_Portrait",
                                                                           "Subscription_Games_Screen",
                                                                           "Subscription_Games_Screen_Portrait"};
engine::Handle<SubscriptionManager> SubscriptionManager::instance;
ENGINE_ON_STARTUP_RESET([] { SubscriptionManager::instance = {}; });

namespace {

// In portrait "Signin_Screen" becomes "Signin_Screen_Portrait"; otherwise the name is returned
// unchanged.
std::string ByOrientation(const std::string& landscape) {
  return SubscriptionManager::IsPortrait() ? landscape + "_Portrait" : landscape;
}

// Uses no component, so it can serve as a tween's completion callback even if the manager has gone
// by then. The name is read when it runs.
void UnloadClubScreen() {
  engine::Engine::Current().scenes().UnloadSceneAsync(SubscriptionManager::SUBSCRIPTION_SCENE_NAME());
}

}  // namespace

void SubscriptionManager::Describe(engine::ComponentBuilder<SubscriptionManager>& d) {
  // Scene data knows this method as CloseSubscriptionScene, but the binding goes to the member
  // CloseFromScene, which forwards to the static function.
  d.Field("rootRectTransform", &SubscriptionManager::rootRectTransform)
      .Method("CloseSubscriptionScene", &SubscriptionManager::CloseFromScene);
}

bool SubscriptionManager::IsPortrait() {
  const auto& screen = engine::GetScreen();
  // A square screen counts as landscape.
  return screen.width < screen.height;
}

std::string SubscriptionManager::SUBSCRIPTION_SCENE_NAME() { return ByOrientation("Subscription_Screen"); }
std::string SubscriptionManager::PARENTAL_GATE_SCENE() { return ByOrientation("Parental_Gate_Screen"); }
std::string SubscriptionManager::SIGN_IN_SCREEN_SCENE() { return ByOrientation("Signin_Screen"); }
std::string SubscriptionManager::SUBSCRIPTION_GAMES_SCENE_NAME() { return ByOrientation("Subscription_Games_Screen"); }

bool SubscriptionManager::IsSubscriptionScene(const engine::Scene& scene) { return IsSubscriptionScene(scene.name()); }

bool SubscriptionManager::IsSubscriptionScene(const std::string& sceneName) {
  return std::find(SUBSCRIPTION_SCENES.begin(), SUBSCRIPTION_SCENES.end(), sceneName) != SUBSCRIPTION_SCENES.end();
}

// Looks for one exact name, so a scene loaded in the other orientation is not found.
// SubscriptionScenesOpened is the check that covers both.
bool SubscriptionManager::SceneLoaded(const std::string& name) {
  auto& scenes = engine::Engine::Current().scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (scenes.GetSceneAt(i)->name() == name) return true;
  return false;
}

bool SubscriptionManager::SubscriptionSceneOpened() { return SceneLoaded(SUBSCRIPTION_SCENE_NAME()); }
bool SubscriptionManager::ParentalGateSceneOpened() { return SceneLoaded(PARENTAL_GATE_SCENE()); }
bool SubscriptionManager::SignInSceneOpened() { return SceneLoaded(SIGN_IN_SCREEN_SCENE()); }

bool SubscriptionManager::SubscriptionScenesOpened() {
  auto& scenes = engine::Engine::Current().scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i)
    if (IsSubscriptionScene(*scenes.GetSceneAt(i))) return true;
  return false;
}

void SubscriptionManager::Open() {
  if (SubscriptionSceneOpened()) return;
  // The blocker goes up before the load starts, because the load is asynchronous and the game
  // under it would otherwise keep taking input. OnCreate of the loaded screen takes it down.
  UI::BlockerPopup::Open();
  engine::Engine::Current().scenes().LoadSceneAsync(SUBSCRIPTION_SCENE_NAME(), engine::LoadSceneMode::Additive);
}

void SubscriptionManager::CloseSubscriptionScene() {
  SubscriptionFirebaseAnalytics::ClosedSubscriptionPanel();
  if (ParentalGateSceneOpened()) return;
  SubscriptionManager* manager = instance.get();
  engine::RectTransform* root = manager ? manager->rootRectTransform.get() : nullptr;
  // With no live manager or no root there is nothing to slide, so the scene is unloaded straight
  // away.
  if (!root) {
    UnloadClubScreen();
    return;
  }
  // Unloading waits for the slide to finish; done sooner, it would remove the root while it is
  // still moving.
  UI::MoveAnchored(*root, UI::BelowTheScreen()).OnComplete(UnloadClubScreen);
}

// manualClick decides only whether the click is reported; the ad state change and the sign-out
// happen either way.
void SubscriptionManager::SignOut(bool manualClick) {
  if (manualClick) SubscriptionFirebaseAnalytics::SignOutClick();
  Ads::AdServices::SetState(Ads::AdServices::STATE_LOADING_CONFIG);
  Account::Authentication::SignOut(false);
}

void SubscriptionManager::OnCreate() {
  UI::BlockerPopup::Disable();
  // The newest screen replaces any earlier one, so CloseSubscriptionScene slides the root of the
  // screen created last.
  instance = HandleAs<SubscriptionManager>();
  Ads::AdServices::HidePanelAd(false);
}

void SubscriptionManager::OnFirstFrame() {
  if (engine::RectTransform* root = rootRectTransform.get()) UI::SlideInFromBelow(*root);
}

}  // namespace Kestrova::Subscription::SubscriptionManager
