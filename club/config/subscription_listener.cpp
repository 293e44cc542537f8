/*
 * Connects the core's facade to the club without the core naming club classes. Registration at
 * load time leads to Init, which hands the facade a listener. Questions are then answered from
 * static state of the configuration and the screens, and requests to open a scene go to the
 * loading controller. The only state kept here is the map that lets a loaded-callback be removed
 * again.
 */
#include "club/config/subscription_listener.h"

#include <memory>

#include "club/config/subscription_data_config.h"
#include "club/screens/subscription_loading_controller.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_utils.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "core/subscription_facade.h"

namespace Kestrova::Subscription::Config {

namespace {

// The bool exists so that its initialiser makes the call during static initialisation; its value
// is not read.
const bool registered = LoadTimeRegistration::Add(&SubscriptionListener::Init);

}  // namespace

void SubscriptionListener::Init() { SubscriptionFacade::SetListener(std::make_shared<SubscriptionListener>()); }

bool SubscriptionListener::GetSubscriptionSoundsMuted() const {
  return UI::SubscriptionUtils::SubscriptionSoundsMuted();
}

void SubscriptionListener::SetSubscriptionSoundsMuted(bool muted) {
  UI::SubscriptionUtils::SetSubscriptionSoundsMuted(muted);
}

bool SubscriptionListener::ConfigIsLoaded() const { return SubscriptionDataConfig::isLoaded; }

bool SubscriptionListener::InterstitialAdsEnabled() const {
  // The settings pointer is tested before it is read, so a call made before either configuration
  // exists gets false.
  return SubscriptionDataConfig::isLoaded && AppConfig::settings && AppConfig::settings->interstitial_ads_enabled;
}

// Reads the flag as it stands, without the isLoaded test that the interstitial answer makes.
bool SubscriptionListener::RewardedAdsEnabled() const { return SubscriptionDataConfig::rewarded_ads_enabled(); }

bool SubscriptionListener::PromoAdsEnabled() const { return SubscriptionDataConfig::showPromoPanel; }

bool SubscriptionListener::SubscriptionSceneOpened() const {
  return SubscriptionManager::SubscriptionManager::SubscriptionSceneOpened();
}

std::optional<std::string> SubscriptionListener::ConfigFileName() const { return std::string(CONFIG_FILE_NAME); }

void SubscriptionListener::AddConfigLoadedListener(CallbackId id, Callback callback) {
  // The event gives out its own id, which is stored under the facade's id because removal needs
  // it.
  loadedListeners_[id] = SubscriptionDataConfig::onLoad.Add(std::move(callback));
}

void SubscriptionListener::RemoveConfigLoadedListener(CallbackId id) {
  auto found = loadedListeners_.find(id);
  // An id that was not added, or was already removed, is ignored.
  if (found == loadedListeners_.end()) return;
  SubscriptionDataConfig::onLoad.Remove(found->second);
  loadedListeners_.erase(found);
}

void SubscriptionListener::TryToOpenParentGateScene(Callback on_scene_close, Callback on_pop_up_close) {
  // Without a loading controller the request is dropped, and both callbacks are destroyed without
  // being called.
  if (SubscriptionLoadingController* door = SubscriptionLoadingController::GetController())
    door->TryToOpenParentGateScene(std::move(on_scene_close), std::move(on_pop_up_close));
}

void SubscriptionListener::TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close,
                                                      Callback on_pop_up_close, SubscriptionButtonPlacement placement,
                                                      const std::string& subPlacement) {
  // As above, no controller means no scene and no callback. Whether the club is enabled is not
  // tested here; the flag is passed on to the controller.
  if (SubscriptionLoadingController* door = SubscriptionLoadingController::GetController())
    door->TryToOpenSubscriptionScene(check_if_enabled, std::move(on_scene_close), std::move(on_pop_up_close), placement,
                                     subPlacement);
}

}  // namespace Kestrova::Subscription::Config
