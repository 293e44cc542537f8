/*
 * Polls the configuration flag on each frame to show or hide the button's image, and on a click
 * starts the route to the parental gate. The click first hides the panel ad, then starts the
 * bounce and the sound, and finally asks the loading controller for the gate without waiting for
 * the bounce to end.
 */
#include "club/screens/subscription_login_button.h"

#include "ads/ad_services.h"
#include "ads/panel_ad_controller.h"
#include "club/config/subscription_data_config.h"
#include "club/screens/subscription_loading_controller.h"
#include "club/screens/subscription_sound_manager.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/image.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SubscriptionLoginButton);

void SubscriptionLoginButton::OnCreate() {
  if (engine::Image* image = GetComponent<engine::Image>()) buttonImage = image->HandleAs<engine::Image>();
  if (auto* panel = engine::Engine::Current().FindComponentOfType<Ads::PanelAdController>())
    panelAdController = panel->HandleAs<Ads::PanelAdController>();
}

void SubscriptionLoginButton::OnEnabled() { UpdateVisibility(); }

void SubscriptionLoginButton::OnFrame() { UpdateVisibility(); }

void SubscriptionLoginButton::UpdateVisibility() {
  engine::Image* image = buttonImage.get();
  if (!image) return;
  const bool shown = Config::SubscriptionDataConfig::isLoaded;
  // Only the image is switched, not the object, so OnFrame keeps running and can show the button
  // later. Clearing raycastTarget as well keeps the hidden image from taking pointer hits.
  image->SetEnabled(shown);
  image->raycastTarget = shown;
}

void SubscriptionLoginButton::OnPointerClick(engine::PointerEventData&) {
  if (Ads::PanelAdController* panel = panelAdController.get())
    panel->Hide();
  else
    Ads::AdServices::HidePanelAd(true);
  // Stops a bounce still running from an earlier click, so two tweens do not pull on the same
  // scale.
  engine::TweenModule::Cancel(object());
  // The button may be gone when the first tween ends after 0.15 s, so the return to full size goes
  // through a handle. The whole bounce takes 0.3 s.
  const engine::Handle<engine::Object> self = objectHandle();
  engine::TweenModule::Scale(object(), engine::Vector3(kPressScale, kPressScale, kPressScale), kPressTime)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([self] {
        if (engine::Object* button = self.get())
          engine::TweenModule::Scale(*button, engine::Vector3(1, 1, 1), kPressTime).SetEase(engine::Ease::OutQuad);
      });
  SubscriptionSoundManager::PlaySound(SubscriptionSound::ButtonClick);
  if (SubscriptionLoadingController* door = SubscriptionLoadingController::GetController())
    door->TryToOpenParentGateScene(nullptr, nullptr);
}

}  // namespace Kestrova::Subscription::UI
