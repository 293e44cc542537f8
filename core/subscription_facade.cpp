/*
 * Forwards static calls to one shared listener and gives a fixed answer while that pointer is
 * empty, so callers need no null check of their own. SetListener fills or clears the pointer, and
 * each forwarding call reads it afresh, so a change takes effect with the next call. Callback ids
 * come from a counter kept here, which runs on when the listener is replaced.
 */
#include "core/subscription_facade.h"

#include "engine/engine_startup.h"

namespace Kestrova {

std::shared_ptr<ISubscriptionPackageListener> SubscriptionFacade::subscriptionListener;
SubscriptionFacade::CallbackId SubscriptionFacade::next_callback_id_ = 1;

// Callbacks added to the previous listener are not moved to the new one. A null pointer
// unregisters.
void SubscriptionFacade::SetListener(std::shared_ptr<ISubscriptionPackageListener> listener) {
  subscriptionListener = std::move(listener);
}

bool SubscriptionFacade::GetSubscriptionSoundsMuted() {
  return subscriptionListener ? subscriptionListener->GetSubscriptionSoundsMuted() : true;
}

void SubscriptionFacade::SetSubscriptionSoundsMuted(bool muted) {
  if (subscriptionListener) subscriptionListener->SetSubscriptionSoundsMuted(muted);
}

bool SubscriptionFacade::ConfigIsLoaded() { return subscriptionListener && subscriptionListener->ConfigIsLoaded(); }

bool SubscriptionFacade::InterstitialAdsEnabled() {
  return subscriptionListener && subscriptionListener->InterstitialAdsEnabled();
}

bool SubscriptionFacade::RewardedAdsEnabled() {
  return subscriptionListener && subscriptionListener->RewardedAdsEnabled();
}

bool SubscriptionFacade::PromoAdsEnabled() { return subscriptionListener && subscriptionListener->PromoAdsEnabled(); }

std::optional<std::string> SubscriptionFacade::ConfigFileName() {
  return subscriptionListener ? subscriptionListener->ConfigFileName() : std::nullopt;
}

SubscriptionFacade::CallbackId SubscriptionFacade::AddOnSubscriptionConfigLoaded(Callback callback) {
  if (!subscriptionListener) return 0;
  // Ids are not reused until a reset: the first two callbacks get 1 and 2, even if the first is
  // removed in between.
  const CallbackId id = next_callback_id_++;
  subscriptionListener->AddConfigLoadedListener(id, std::move(callback));
  return id;
}

void SubscriptionFacade::RemoveOnSubscriptionConfigLoaded(CallbackId id) {
  // An id of 0 comes from a dropped add, so there is nothing to remove.
  if (subscriptionListener && id != 0) subscriptionListener->RemoveConfigLoadedListener(id);
}

void SubscriptionFacade::TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close) {
  // Without a listener neither callback runs, so a caller must not depend on the close being
  // reported.
  if (subscriptionListener) subscriptionListener->TryToOpenParentGateScene(std::move(on_scene_close), std::move(on_pop_up_close));
}

void SubscriptionFacade::TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close,
                                                    SubscriptionButtonPlacement placement,
                                                    const std::string& subPlacement) {
  if (subscriptionListener)
    subscriptionListener->TryToOpenSubscriptionScene(check_if_enabled, std::move(on_scene_close), {}, placement,
                                                     subPlacement);
}

void SubscriptionFacade::ResetForTests() {
  subscriptionListener.reset();
  next_callback_id_ = 1;
}

ENGINE_ON_STARTUP_RESET(&SubscriptionFacade::ResetForTests);

}  // namespace Kestrova
