/*
 * Keeps the shared configuration state and tracks one live component: the first created takes the
 * instance slot, and later ones leave it alone while it is filled.
 */
#include "club/subscription_data_config.h"

#include "engine/component_registry.h"
#include "engine/engine_startup.h"

namespace Kestrova::Subscription {

ENGINE_REGISTER_COMPONENT(SubscriptionDataConfig);

bool SubscriptionDataConfig::isLoadedFromServer = false;
bool SubscriptionDataConfig::isLoaded = false;
engine::Handle<SubscriptionDataConfig> SubscriptionDataConfig::instance;
std::vector<std::string> SubscriptionDataConfig::recordedCalls;

void SubscriptionDataConfig::OnCreate() {
  if (!instance) instance = HandleAs<SubscriptionDataConfig>();
}

void SubscriptionDataConfig::OnRemoved() {
  // Removing a duplicate must not clear the slot held by another component.
  if (instance.get() == this) instance.reset();
}

// Also registered below as the startup reset.
void SubscriptionDataConfig::ResetForTests() {
  isLoadedFromServer = false;
  isLoaded = false;
  instance.reset();
  recordedCalls.clear();
}

ENGINE_ON_STARTUP_RESET(&SubscriptionDataConfig::ResetForTests);

}  // namespace Kestrova::Subscription
