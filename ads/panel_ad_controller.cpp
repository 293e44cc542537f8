/*
 * Moves the start panel between three states: disabled, waiting and showing. The first frame makes
 * one attempt, later frames repeat it while the state is waiting, and Hide returns to disabled
 * from any state.
 */
#include "ads/panel_ad_controller.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "core/sdk_debug.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(PanelAdController, "Kestrova.Ads.PanelAdController");

void PanelAdController::OnFirstFrame() {
  if (autoShow && state == STATE_DISABLED) {
    state = STATE_WAITING;
    Show();
  }
  // Read after the first show, so a scene's first show logs nothing.
  using Utils::Debug::SDKDebug;
  printLogs = SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::OvikAds);
}

void PanelAdController::OnFrame() {
  if (state == STATE_WAITING) Show();
}

void PanelAdController::Show() {
  if (printLogs) engine::GetLog().Log("PanelAdController.Show");
  // Once showing, further calls ask for nothing until Hide has reset the state.
  if (state == STATE_SHOWING) return;
  if (AdServices::CanShowAd(AdLocation::KEYWORD_START_PANEL, true)) {
    AdServices::ShowAd(AdLocation::KEYWORD_START_PANEL);
    // Whatever the orchestrator answered: the request is not repeated.
    state = STATE_SHOWING;
  } else {
    // A manual Show that finds no panel also lands here, so the retry on each frame starts even
    // with autoShow off.
    state = STATE_WAITING;
  }
}

void PanelAdController::Hide() {
  if (printLogs) engine::GetLog().Log("PanelAdController.Hide");
  AdServices::HidePanelAd(animationOnClose);
  state = STATE_DISABLED;
}

void PanelAdController::OnRemoved() {
  if (autoClose) Hide();
}

}  // namespace Kestrova::Ads
