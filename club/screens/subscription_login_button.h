#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"

namespace engine {
class Image;
}
namespace Kestrova::Ads {
class PanelAdController;
}

namespace Kestrova::Subscription::UI {

// The game's own club sign-in button: shown once a club configuration is applied; a click hides
// the panel ad, bounces, clicks and leads through the parental gate to the sign-in screen.
class SubscriptionLoginButton : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(SubscriptionLoginButton, engine::Component)

 public:
  static constexpr float kPressScale = 0.85f;
  static constexpr float kPressTime = 0.15f;

  engine::Handle<engine::Image> buttonImage;
  engine::Handle<Ads::PanelAdController> panelAdController;

  void OnPointerClick(engine::PointerEventData& event) override;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void UpdateVisibility();
};

}  // namespace Kestrova::Subscription::UI
