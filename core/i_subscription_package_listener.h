#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/subscription_button_placement.h"

namespace Kestrova {

// What the club module offers the core; it registers one implementation with SubscriptionFacade.
class ISubscriptionPackageListener {
 public:
  using Callback = std::function<void()>;
  // Callbacks are told apart by the id they were added with.
  using CallbackId = int;

  virtual ~ISubscriptionPackageListener() = default;

  virtual bool GetSubscriptionSoundsMuted() const = 0;
  virtual void SetSubscriptionSoundsMuted(bool muted) = 0;
  virtual bool ConfigIsLoaded() const = 0;
  virtual bool InterstitialAdsEnabled() const = 0;
  virtual bool RewardedAdsEnabled() const = 0;
  virtual bool PromoAdsEnabled() const = 0;
  virtual std::optional<std::string> ConfigFileName() const = 0;
  virtual void AddConfigLoadedListener(CallbackId id, Callback callback) = 0;
  virtual void RemoveConfigLoadedListener(CallbackId id) = 0;
  virtual void TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close) = 0;
  virtual void TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close, Callback on_pop_up_close,
                                          SubscriptionButtonPlacement placement, const std::string& subPlacement) = 0;
};

}  // namespace Kestrova
