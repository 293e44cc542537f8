#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/i_subscription_package_listener.h"

namespace Kestrova {

// The one way into the optional club module: every call goes to the registered listener, or gets a
// fixed answer while none is registered (sounds muted, everything else off, no file name).
class SubscriptionFacade {
 public:
  using Callback = ISubscriptionPackageListener::Callback;
  using CallbackId = ISubscriptionPackageListener::CallbackId;

  static void SetListener(std::shared_ptr<ISubscriptionPackageListener> listener);

  static bool GetSubscriptionSoundsMuted();
  static void SetSubscriptionSoundsMuted(bool muted);
  static bool ConfigIsLoaded();
  static bool InterstitialAdsEnabled();
  static bool RewardedAdsEnabled();
  static bool PromoAdsEnabled();
  static std::optional<std::string> ConfigFileName();

  // The club configuration's loaded event. Returns the id to remove the callback with; a callback
  // added while no listener is registered is dropped (0).
  static CallbackId AddOnSubscriptionConfigLoaded(Callback callback);
  static void RemoveOnSubscriptionConfigLoaded(CallbackId id);

  static void TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close = {});
  // Forwards with no pop-up callback.
  static void TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close,
                                         SubscriptionButtonPlacement placement, const std::string& subPlacement);

  // The registered club module object, or none.
  static std::shared_ptr<ISubscriptionPackageListener> subscriptionListener;

  static void ResetForTests();

 private:
  static CallbackId next_callback_id_;
};

}  // namespace Kestrova
