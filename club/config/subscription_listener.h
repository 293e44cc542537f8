#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/i_subscription_package_listener.h"

namespace Kestrova::Subscription::Config {

// The club's side of the core's club facade: answers from the club configuration as it stands at
// each call and opens the club through the loading panel. Registered when the application loads,
// before the first scene, so it may be asked before any configuration exists.
class SubscriptionListener : public ISubscriptionPackageListener {
 public:
  static constexpr const char* CONFIG_FILE_NAME = "games_data.json";

  static void Init();

  bool GetSubscriptionSoundsMuted() const override;
  void SetSubscriptionSoundsMuted(bool muted) override;
  bool ConfigIsLoaded() const override;
  // This game's interstitial switch as the club configuration last copied it into the remote
  // configuration; false before that.
  bool InterstitialAdsEnabled() const override;
  bool RewardedAdsEnabled() const override;
  bool PromoAdsEnabled() const override;
  bool SubscriptionSceneOpened() const;
  std::optional<std::string> ConfigFileName() const override;
  void AddConfigLoadedListener(CallbackId id, Callback callback) override;
  void RemoveConfigLoadedListener(CallbackId id) override;
  void TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close) override;
  void TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close, Callback on_pop_up_close,
                                  SubscriptionButtonPlacement placement, const std::string& subPlacement) override;

 private:
  // The facade's ids to the ids of the configuration's loaded event.
  std::map<CallbackId, int> loadedListeners_;
};

}  // namespace Kestrova::Subscription::Config
