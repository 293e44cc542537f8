#pragma once

#include "club/screens/subscription_popup.h"

namespace Kestrova::Subscription::UI {

class LoadingIndicatorController;

// The shared overlay that shows the club is busy: its indicator fades in when the popup comes on and
// fades out before the popup goes off. Made once, then switched on and off.
class LoadingPopup : public SubscriptionPopup {
  ENGINE_CLASS(LoadingPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "LoadingPopup";
  static engine::Handle<LoadingPopup> Current;

  engine::Handle<LoadingIndicatorController> loadingIndicatorController;

  static void Describe(engine::ComponentBuilder<LoadingPopup>& d);

  static bool IsOpened();
  static void Open();
  // Fades the indicator out, then switches the popup off; ignored while that fade runs.
  static void Disable();
  static void InstantDisable();

  void Show() override {}
  void Close() override { Disable(); }

 protected:
  void OnEnabled() override;
  void OnRemoved() override;
};

}  // namespace Kestrova::Subscription::UI
