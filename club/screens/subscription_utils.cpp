/*
 * The canvas order counter lives in memory, while the mute setting lives in saved data, where 1
 * means muted and a key never stored reads as unmuted.
 */
#include "club/screens/subscription_utils.h"

#include "core/saved_data.h"
#include "engine/engine_startup.h"

namespace Kestrova::Subscription::UI {

int SubscriptionUtils::canvasSortOrder_ = SubscriptionUtils::kFirstCanvasSortOrder;
Utils::Event<bool> SubscriptionUtils::OnSubscriptionMuteSoundsValueChanged{
    "SubscriptionUtils.OnSubscriptionMuteSoundsValueChanged"};
// Engine startup puts the counter back to 200 and drops all listeners.
ENGINE_ON_STARTUP_RESET(&SubscriptionUtils::ResetForTests);

bool SubscriptionUtils::SubscriptionSoundsMuted() { return SavedData::GetInt(MUTE_SUBSCRIPTION_SOUNDS_KEY, 0) == 1; }

void SubscriptionUtils::SetSubscriptionSoundsMuted(bool muted) {
  // Stored before the event, so a listener that asks SubscriptionSoundsMuted already gets the new
  // value.
  SavedData::SetInt(MUTE_SUBSCRIPTION_SOUNDS_KEY, muted ? 1 : 0);
  OnSubscriptionMuteSoundsValueChanged.Invoke(muted);
}

void SubscriptionUtils::ResetForTests() {
  canvasSortOrder_ = kFirstCanvasSortOrder;
  OnSubscriptionMuteSoundsValueChanged.Clear();
}

}  // namespace Kestrova::Subscription::UI
