#pragma once

#include <functional>
#include <string>

#include "core/subscription_button_placement.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription {

// The door into the club. Before a club scene opens it makes sure a club configuration downloaded
// in this run is applied: if none is, it starts the download and covers the screen with a loading
// panel for at least 3 s, then opens the scene, or offers retry and close when the download failed.
// When the last club scene has unloaded it calls the caller back once. The panel is made from the
// resource "SubscriptionLoadingPanel" on first use and goes with the scene it was made in.
class SubscriptionLoadingController : public engine::Component {
  ENGINE_CLASS(SubscriptionLoadingController, engine::Component)

 public:
  using Callback = std::function<void()>;
  enum class LoadingPanelState { disabled = 0, showing_loading = 1, showing_retry = 2, hide = 3 };

  static constexpr const char* kResourceName = "SubscriptionLoadingPanel";
  static constexpr float FAKE_LOADING_TIME = 3.0f;

  static engine::Handle<SubscriptionLoadingController> instance;

  engine::Handle<engine::Object> background;
  engine::Handle<engine::Image> overlay;
  engine::Handle<engine::Object> loading_panel;
  engine::Handle<engine::Object> retry_panel;
  engine::Handle<engine::RectTransform> close_button;
  engine::Handle<engine::RectTransform> retry_button;
  engine::Handle<engine::Object> loading_arrow;
  engine::Handle<engine::CanvasScaler> canvas_scaler;
  float panel_appear_speed = 0.5f;
  float loading_arrow_rotation_speed = 100;

  LoadingPanelState panel_state = LoadingPanelState::disabled;
  float background_scale = 0;
  float timer = FAKE_LOADING_TIME;
  std::string scene_to_open;
  bool check_if_enabled = false;
  Callback onSceneClosed;
  Callback onPopUpClosed;

  static void Describe(engine::ComponentBuilder<SubscriptionLoadingController>& d);

  // The live panel, made now when there is none; none (and a log line) when the game lacks it.
  static SubscriptionLoadingController* GetController();

  void TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close, Callback on_pop_up_close,
                                  SubscriptionButtonPlacement placement, const std::string& subPlacement);
  // The parental gate, then the sign-in screen when the gate is passed.
  void TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close);
  // What the close button does.
  void HideAllPanels();

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnRemoved() override;
  void OnFrame() override;
  void OnPhysicsFrame() override;

 private:
  void StoreCallbacks(Callback on_scene_close, Callback on_pop_up_close);
  void TryOpenScene();
  void LoadScene();
  void ShowLoadingPanel();
  void ShowRetryPanel();
  void DisableAllPanels();
  void HandlePress();
  void OnClubSceneUnloaded();
  bool PressedIn(const engine::Handle<engine::RectTransform>& button) const;

  // onPopUpClosed is the scene callback standing in for a missing pop-up callback.
  bool popUpIsSceneCallback_ = false;
  int unloadedListener_ = 0;
};

}  // namespace Kestrova::Subscription
