#pragma once

#include "club/screens/subscription_popup.h"

namespace Kestrova::Subscription::UI {

// An invisible full-screen popup that swallows touches between a club scene request and the moment
// the new scene takes over. Made once, then switched on and off.
class BlockerPopup : public SubscriptionPopup {
  ENGINE_CLASS(BlockerPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "BlockerPopup";
  static engine::Handle<BlockerPopup> Current;

  static bool IsOpened();
  static void Open();
  static void Disable();

  void Show() override {}
  void Close() override { Disable(); }

 protected:
  void OnRemoved() override;
};

}  // namespace Kestrova::Subscription::UI
