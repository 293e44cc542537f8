#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace Kestrova::Subscription::SubscriptionManager {

// The club's scenes: their names by the screen's orientation (portrait when narrower than tall,
// each name read anew), which of them are loaded, opening and closing the club screen, and signing
// out. The component sits in the club screen scene and slides that screen in and out.
class SubscriptionManager : public engine::Component {
  ENGINE_CLASS(SubscriptionManager, engine::Component)

 public:
  static bool IsPortrait();
  static std::string SUBSCRIPTION_SCENE_NAME();
  static std::string PARENTAL_GATE_SCENE();
  static std::string SIGN_IN_SCREEN_SCENE();
  static std::string SUBSCRIPTION_GAMES_SCENE_NAME();
  // All eight names, each landscape name followed by its portrait twin.
  static const std::vector<std::string> SUBSCRIPTION_SCENES;

  static bool IsSubscriptionScene(const engine::Scene& scene);
  static bool IsSubscriptionScene(const std::string& sceneName);
  // Whether the current orientation's scene of that screen is loaded.
  static bool SubscriptionSceneOpened();
  static bool ParentalGateSceneOpened();
  static bool SignInSceneOpened();
  // Whether any club scene of either orientation is loaded.
  static bool SubscriptionScenesOpened();

  // Loads the club screen over the game (behind the input blocker) unless it is loaded.
  static void Open();
  // Slides the club screen out and unloads it; refused while the parental gate is over it.
  static void CloseSubscriptionScene();
  static void SignOut(bool manualClick);

  // The component of the loaded club screen; reads as none once that scene has gone.
  static engine::Handle<SubscriptionManager> instance;

  engine::Handle<engine::RectTransform> rootRectTransform;

  static void Describe(engine::ComponentBuilder<SubscriptionManager>& d);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  // The close button of the scene.
  void CloseFromScene() { CloseSubscriptionScene(); }
  static bool SceneLoaded(const std::string& name);
};

}  // namespace Kestrova::Subscription::SubscriptionManager
