#pragma once

#include <string>

#include "core/utils/event.h"

namespace Kestrova::Subscription::UI {

// The club's canvas order counter and its mute setting, shared by every club popup and screen.
class SubscriptionUtils {
 public:
  static constexpr int kFirstCanvasSortOrder = 200;
  static constexpr const char* MUTE_SUBSCRIPTION_SOUNDS_KEY = "subscription_mute_sounds";

  // The sort order the next enabled popup or screen takes; only ever grows.
  static int CanvasSortOrder() { return canvasSortOrder_; }
  // Hands out the next order.
  static int TakeCanvasSortOrder() { return canvasSortOrder_++; }

  static bool SubscriptionSoundsMuted();
  // Stores the setting and raises the change event, also when the value stays the same.
  static void SetSubscriptionSoundsMuted(bool muted);
  static Utils::Event<bool> OnSubscriptionMuteSoundsValueChanged;

  static void ResetForTests();

 private:
  static int canvasSortOrder_;
};

}  // namespace Kestrova::Subscription::UI
