#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// How a club scene is shown over the game: it takes the input blocker down when created, its
// canvas draws above what the club opened before, its panel slides in from below, and its close
// fades the whole screen out, switches it off and unloads its scene.
class ClubSceneScreen : public engine::Component {
  ENGINE_CLASS(ClubSceneScreen, engine::Component)

 public:
  engine::Handle<engine::Canvas> rootCanvas;
  engine::Handle<engine::RectTransform> popupRectTransform;
  engine::Handle<engine::CanvasGroup> allAreaCanvasGroup;

  static void Describe(engine::ComponentBuilder<ClubSceneScreen>& d);

 protected:
  // The screen's scene of the current orientation.
  virtual std::string SceneName() const = 0;
  // Loads a club scene over the game behind the input blocker.
  static void LoadOver(const std::string& sceneName);
  // Once: a close during the fade changes nothing.
  void FadeOutAndUnload();

  void OnCreate() override;
  void OnEnabled() override;
  void OnFirstFrame() override;

 private:
  bool closing_ = false;
};

}  // namespace Kestrova::Subscription::UI
