/*
 * Stands in for the club module in tests: the questions get fixed answers, and the open requests
 * leave their arguments in public fields for the test to read. Only the muted flag can be changed
 * through the interface.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/i_subscription_package_listener.h"

// A club module that answers yes, names its configuration file "games_data.json" and records what
// it was asked to open.
class FakeClub : public Kestrova::ISubscriptionPackageListener {
 public:
  bool GetSubscriptionSoundsMuted() const override { return muted; }
  void SetSubscriptionSoundsMuted(bool m) override { muted = m; }
  bool ConfigIsLoaded() const override { return true; }
  bool InterstitialAdsEnabled() const override { return true; }
  bool RewardedAdsEnabled() const override { return true; }
  bool PromoAdsEnabled() const override { return true; }
  std::optional<std::string> ConfigFileName() const override { return "games_data.json"; }
  // A second callback under the same id replaces the first. Nothing here calls the stored ones, so
  // a test has to fire them from the map itself.
  void AddConfigLoadedListener(CallbackId id, Callback callback) override { loaded[id] = std::move(callback); }
  void RemoveConfigLoadedListener(CallbackId id) override { loaded.erase(id); }
  // The request is recorded before the scene callback runs, so that callback already sees it. The
  // pop-up is never called; only its presence is noted.
  void TryToOpenParentGateScene(Callback scene, Callback popUp) override {
    gateOpened = true;
    gatePopUp = static_cast<bool>(popUp);
    if (scene) scene();
  }
  void TryToOpenSubscriptionScene(bool check, Callback scene, Callback popUp, Kestrova::SubscriptionButtonPlacement p,
                                  const std::string& sub) override {
    openCheck = check;
    openPopUp = static_cast<bool>(popUp);
    placement = p;
    subPlacement = sub;
    if (scene) scene();
  }

  // openPopUp starts as true so that a request without a pop-up visibly turns it false.
  bool muted = false, gateOpened = false, gatePopUp = false, openCheck = false, openPopUp = true;
  Kestrova::SubscriptionButtonPlacement placement = Kestrova::SubscriptionButtonPlacement::none;
  std::string subPlacement;
  std::map<CallbackId, Callback> loaded;
};
