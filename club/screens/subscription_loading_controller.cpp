/*
 * Takes a request for a club scene, stores its name and callbacks, and either loads it at once or
 * puts up a panel while the configuration downloads. From then on panel_state decides what
 * happens: OnFrame reads presses, runs the timer and picks loading, retry or opening, while
 * OnPhysicsFrame animates background_scale to match. Separately, the scene-unloaded listener waits
 * until no club scene is left and then hands control back through onSceneClosed. Callbacks have to
 * be stored before TryOpenScene runs, because that call may open the scene immediately.
 */
#include "club/screens/subscription_loading_controller.h"

#include <algorithm>

#include "club/config/subscription_data_config.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "club/screens/subscription_sign_in_screen.h"
#include "core/utils/time_utils.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Kestrova::Subscription {

ENGINE_REGISTER_COMPONENT(SubscriptionLoadingController);

using Config::SubscriptionDataConfig;
using Config::SubscriptionFirebaseAnalytics;
using Scenes = SubscriptionManager::SubscriptionManager;

// A handle, so once the panel has been destroyed with its scene this reads as none and
// GetController makes a new one.
engine::Handle<SubscriptionLoadingController> SubscriptionLoadingController::instance;
ENGINE_ON_STARTUP_RESET([] { SubscriptionLoadingController::instance = {}; });

namespace {

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->SetActive(active);
}

}  // namespace

void SubscriptionLoadingController::Describe(engine::ComponentBuilder<SubscriptionLoadingController>& d) {
  d.Field("background", &SubscriptionLoadingController::background)
      .Field("overlay", &SubscriptionLoadingController::overlay)
      .Field("loading_panel", &SubscriptionLoadingController::loading_panel)
      .Field("retry_panel", &SubscriptionLoadingController::retry_panel)
      .Field("close_button", &SubscriptionLoadingController::close_button)
      .Field("retry_button", &SubscriptionLoadingController::retry_button)
      .Field("loading_arrow", &SubscriptionLoadingController::loading_arrow)
      .Field("canvas_scaler", &SubscriptionLoadingController::canvas_scaler)
      .Field("panel_appear_speed", &SubscriptionLoadingController::panel_appear_speed)
      .Field("loading_arrow_rotation_speed", &SubscriptionLoadingController::loading_arrow_rotation_speed);
}

SubscriptionLoadingController* SubscriptionLoadingController::GetController() {
  if (SubscriptionLoadingController* live = instance.get()) return live;
  auto prefab = engine::Engine::Current().resources().Load<engine::Prefab>(kResourceName);
  if (!prefab) {
    engine::GetLog().Error("SubscriptionLoadingController.GetController: the game has no \"" +
                           std::string(kResourceName) + "\"");
    return nullptr;
  }
  engine::Handle<engine::Object> panel = engine::Instantiate(*prefab);
  SubscriptionLoadingController* controller =
      panel ? panel->GetComponentInChildren<SubscriptionLoadingController>(true) : nullptr;
  if (!controller) {
    engine::GetLog().Error("SubscriptionLoadingController.GetController: \"" + std::string(kResourceName) +
                           "\" has no SubscriptionLoadingController");
    return nullptr;
  }
  // Assigned whether or not OnCreate has already done so, so that the next call returns this panel
  // instead of instantiating another.
  instance = controller->HandleAs<SubscriptionLoadingController>();
  return controller;
}

// Without a pop-up callback the scene callback fills both slots. For example, (A, none) stores A
// twice and sets the flag, while (A, B) keeps them apart and clears it. The flag is worked out
// before on_pop_up_close is moved from, and on_scene_close is copied before its own move.
void SubscriptionLoadingController::StoreCallbacks(Callback on_scene_close, Callback on_pop_up_close) {
  popUpIsSceneCallback_ = !on_pop_up_close;
  onPopUpClosed = on_pop_up_close ? std::move(on_pop_up_close) : on_scene_close;
  onSceneClosed = std::move(on_scene_close);
}

void SubscriptionLoadingController::TryToOpenSubscriptionScene(bool check_if_enabled_, Callback on_scene_close,
                                                               Callback on_pop_up_close,
                                                               SubscriptionButtonPlacement placement,
                                                               const std::string& subPlacement) {
  // The name is fixed for the orientation at the time of the request. LoadScene compares it with
  // freshly read names, so turning the screen while the panel is up leaves no match.
  scene_to_open = Scenes::SUBSCRIPTION_SCENE_NAME();
  check_if_enabled = check_if_enabled_;
  StoreCallbacks(std::move(on_scene_close), std::move(on_pop_up_close));
  SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(placement, subPlacement);
  TryOpenScene();
}

void SubscriptionLoadingController::TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close) {
  scene_to_open = Scenes::PARENTAL_GATE_SCENE();
  check_if_enabled = false;
  StoreCallbacks(std::move(on_scene_close), std::move(on_pop_up_close));
  TryOpenScene();
}

void SubscriptionLoadingController::HideAllPanels() {
  // Only the state changes here; OnPhysicsFrame does the shrinking. It is set before the callback
  // runs, so a callback that asks for a scene again can bring the panel back without being
  // overwritten.
  panel_state = LoadingPanelState::hide;
  if (onPopUpClosed) {
    // The scene callback standing in for the pop-up one has now been called: the caller hears once.
    if (popUpIsSceneCallback_) onSceneClosed = nullptr;
    // A copy is called because the callback may make a new request, which would replace
    // onPopUpClosed while it is still running.
    Callback callback = onPopUpClosed;
    callback();
  }
}

void SubscriptionLoadingController::TryOpenScene() {
  // Both flags are needed: a configuration that is loaded but did not come from the server still
  // goes through the download and the panel.
  if (SubscriptionDataConfig::isLoaded && SubscriptionDataConfig::isLoadedFromServer) {
    LoadScene();
    return;
  }
  // On the configuration's own component, so the download goes on when this panel goes.
  if (SubscriptionDataConfig::instance) SubscriptionDataConfig::ReloadServerConfig();
  ShowLoadingPanel();
}

void SubscriptionLoadingController::LoadScene() {
  if (scene_to_open == Scenes::PARENTAL_GATE_SCENE()) {
    // The gate also reports false when it is failed or closed, and then nothing further opens from
    // here.
    ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
      if (passed) SubscriptionManager::SubscriptionSignInScreen::Open(nullptr);
    });
  } else if (scene_to_open == Scenes::SUBSCRIPTION_SCENE_NAME()) {
    Scenes::Open();
  }
  // Anything else was asked for in the other orientation: nothing opens.
}

// background_scale is left as it is, so a first showing grows from 0, while a retry swaps the
// contents of a panel that keeps its current size.
void SubscriptionLoadingController::ShowLoadingPanel() {
  timer = FAKE_LOADING_TIME;
  panel_state = LoadingPanelState::showing_loading;
  SetActive(background, true);
  SetActive(loading_panel, true);
  SetActive(retry_panel, false);
}

void SubscriptionLoadingController::ShowRetryPanel() {
  panel_state = LoadingPanelState::showing_retry;
  SetActive(background, true);
  SetActive(loading_panel, false);
  SetActive(retry_panel, true);
}

// Takes the panel away at once, without the shrinking that HideAllPanels starts. The scale goes to
// 0 so that the next showing grows from nothing. The overlay is not touched here: OnPhysicsFrame
// deactivates it on its next run.
void SubscriptionLoadingController::DisableAllPanels() {
  panel_state = LoadingPanelState::disabled;
  SetActive(background, false);
  SetActive(loading_panel, false);
  SetActive(retry_panel, false);
  background_scale = 0;
}

void SubscriptionLoadingController::OnCreate() {
  // A panel placed in a scene's data serves as the live one too.
  if (!instance) instance = HandleAs<SubscriptionLoadingController>();
  if (engine::CanvasScaler* scaler = canvas_scaler.get()) {
    const auto& screen = engine::GetScreen();
    // Chosen once at creation: 1080x1920 gives 0, 1920x1080 gives 1, and a square screen also
    // gives 1.
    scaler->matchWidthOrHeight = screen.width < screen.height ? 0.0f : 1.0f;
  }
}

void SubscriptionLoadingController::OnRemoved() {
  // The check keeps a second panel's removal from clearing the handle to the live one.
  if (instance.get() == this) instance = {};
}

void SubscriptionLoadingController::OnEnabled() {
  unloadedListener_ = engine::Engine::Current().scenes().AddSceneUnloadedListener(
      [self = HandleAs<SubscriptionLoadingController>()](engine::Scene& scene) {
        if (!Scenes::IsSubscriptionScene(scene)) return;
        if (SubscriptionLoadingController* panel = self.get()) panel->OnClubSceneUnloaded();
      });
}

void SubscriptionLoadingController::OnDisabled() {
  engine::Engine::Current().scenes().RemoveSceneUnloadedListener(unloadedListener_);
  unloadedListener_ = 0;
}

// The wait is one frame's deltaTime, counted in unscaled time so that it also ends while the game
// is paused.
void SubscriptionLoadingController::OnClubSceneUnloaded() {
  engine::Engine::Current().resources().UnloadUnused();
  // A frame later the engine's scene list no longer holds the unloaded scene.
  engine::TweenModule::DelayedCall(&object(), engine::GetTime().deltaTime,
                                   [self = HandleAs<SubscriptionLoadingController>()] {
                                     SubscriptionLoadingController* panel = self.get();
                                     // When the gate closes over a club screen that is still
                                     // loaded, this returns and leaves onSceneClosed in place for
                                     // the last scene to unload.
                                     if (!panel || Scenes::SubscriptionScenesOpened()) return;
                                     SubscriptionFirebaseAnalytics::ClearPlacements();
                                     // Taken out and cleared before the call. If two scenes unload
                                     // close together, the second delayed call finds nothing to
                                     // run, and a callback that makes a new request does not have
                                     // its new onSceneClosed wiped.
                                     Callback callback = std::move(panel->onSceneClosed);
                                     panel->onSceneClosed = nullptr;
                                     if (callback) callback();
                                   })
      .SetIgnoreTimeScale();
}

// Relies on HandlePress having found a press this frame: if the mouse button did not go down,
// there is a first touch to read. A button inside an inactive panel never counts as pressed.
bool SubscriptionLoadingController::PressedIn(const engine::Handle<engine::RectTransform>& button) const {
  const engine::RectTransform* rect = button.get();
  if (!rect || !rect->object().activeInHierarchy()) return false;
  const engine::Input& input = engine::Engine::Current().input();
  engine::Vector2 point(input.mousePosition().x, input.mousePosition().y);
  if (!input.GetMouseButtonDown(0)) point = engine::Vector2(input.GetTouch(0).x, input.GetTouch(0).y);
  return engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, point);
}

void SubscriptionLoadingController::HandlePress() {
  const engine::Input& input = engine::Engine::Current().input();
  const bool pressed =
      input.GetMouseButtonDown(0) || (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began);
  if (!pressed) return;
  // Both buttons are tested before either is acted on, because HideAllPanels runs a callback that
  // could change what is active.
  const bool inClose = PressedIn(close_button);
  const bool inRetry = PressedIn(retry_button);
  if (inClose) HideAllPanels();
  if (inRetry) {
    Callback popUp = popUpIsSceneCallback_ ? nullptr : onPopUpClosed;
    TryToOpenSubscriptionScene(check_if_enabled, onSceneClosed, std::move(popUp), SubscriptionButtonPlacement::none,
                               "");
  }
}

void SubscriptionLoadingController::OnFrame() {
  if (panel_state != LoadingPanelState::showing_loading && panel_state != LoadingPanelState::showing_retry) return;
  HandlePress();
  // Checked again because the press just handled may have moved the state to hide, or from retry
  // back to loading.
  if (panel_state != LoadingPanelState::showing_loading) return;
  timer -= Utils::TimeUtils::capped_unscaled_delta_time();
  // Both the download and the timer must be finished. A download that ends after 1 s still waits
  // for the 3 s timer, and one that takes 8 s keeps the panel up for all 8.
  if (SubscriptionDataConfig::isCurrentlyLoading || timer > 0) return;
  if (!SubscriptionDataConfig::isLoadedFromServer) {
    ShowRetryPanel();
    return;
  }
  // The state leaves showing_loading before the scene is opened, so later frames return early and
  // the scene is asked for once.
  DisableAllPanels();
  LoadScene();
}

// Runs on unscaled time, so the panel still moves when the time scale is 0. At the default speed
// of 0.5 it grows from 0 to full size in 2 s and, at twice that rate, shrinks away in 1 s.
void SubscriptionLoadingController::OnPhysicsFrame() {
  const float dt = engine::GetTime().unscaledDeltaTime;
  const bool showing =
      panel_state == LoadingPanelState::showing_loading || panel_state == LoadingPanelState::showing_retry;
  if (showing && background_scale < 1) {
    background_scale = std::min(1.0f, background_scale + dt * panel_appear_speed);
  } else if (panel_state == LoadingPanelState::hide && background_scale > 0) {
    background_scale -= dt * 2 * panel_appear_speed;
    if (background_scale <= 0) {
      background_scale = 0;
      // Deactivation waits until the scale has reached 0, so the contents stay visible while they
      // shrink. It also moves the state to disabled, which ends this branch.
      DisableAllPanels();
    }
  }
  if (engine::Image* image = overlay.get()) {
    // The dimming follows the scale up to an alpha of 0.3. The overlay goes off as soon as the
    // state is no longer a showing one, so it does not fade along with the shrinking panel.
    image->color.a = 0.3f * background_scale;
    image->object().SetActive(showing);
  }
  if (engine::Object* panel = background.get())
    panel->transform().SetLocalScale(engine::Vector3(background_scale, background_scale, background_scale));
  if (engine::Object* arrow = loading_arrow.get(); arrow && arrow->activeInHierarchy())
    arrow->transform().Rotate(engine::Vector3(0, 0, -loading_arrow_rotation_speed * dt));
}

}  // namespace Kestrova::Subscription
