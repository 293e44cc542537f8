/*
 * Keeps one loading overlay behind the static handle Current, which the static calls work through.
 * Opening activates the object, and OnEnabled then starts the indicator; closing waits for the
 * indicator's fade, unless InstantDisable skips it.
 */
#include "club/screens/loading_popup.h"

#include "club/screens/reused_popup.h"
#include "club/ui/loading_indicator_controller.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(LoadingPopup);

engine::Handle<LoadingPopup> LoadingPopup::Current;
ENGINE_ON_STARTUP_RESET([] { LoadingPopup::Current = {}; });

void LoadingPopup::Describe(engine::ComponentBuilder<LoadingPopup>& d) {
  d.Field("loadingIndicatorController", &LoadingPopup::loadingIndicatorController);
}

bool LoadingPopup::IsOpened() { return IsReusedOpen(Current); }

void LoadingPopup::Open() { OpenReused(Current, kTemplateName); }

void LoadingPopup::Disable() {
  LoadingPopup* popup = Current.get();
  if (!popup) return;
  LoadingIndicatorController* indicator = popup->loadingIndicatorController.get();
  // With no indicator there is no fade to wait for, so the popup goes off at once.
  if (!indicator) {
    popup->object().SetActive(false);
    return;
  }
  if (indicator->IsDisabling()) return;
  indicator->Disable([] {
    // Current is looked up again, as the popup may have been removed during the fade.
    if (LoadingPopup* current = Current.get()) current->object().SetActive(false);
  });
}

void LoadingPopup::InstantDisable() {
  LoadingPopup* popup = Current.get();
  if (!popup) return;
  if (LoadingIndicatorController* indicator = popup->loadingIndicatorController.get()) indicator->InstantDisable();
  popup->object().SetActive(false);
}

void LoadingPopup::OnEnabled() {
  SubscriptionPopup::OnEnabled();
  if (LoadingIndicatorController* indicator = loadingIndicatorController.get()) indicator->Enable();
}

void LoadingPopup::OnRemoved() {
  // Removing some other copy leaves the handle to the live one untouched.
  if (Current.get() == this) Current = {};
}

}  // namespace Kestrova::Subscription::UI
