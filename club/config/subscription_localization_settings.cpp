/*
 * Loads the default texts from the game's resources on first use and shares that one object with
 * later callers. A failed load is not remembered, so each further call looks again and throws
 * again until the asset is found.
 */
#include "club/config/subscription_localization_settings.h"

#include <stdexcept>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/resources.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_DATA_ASSET(SubscriptionLocalizationSettings);

std::shared_ptr<SubscriptionLocalizationSettings> SubscriptionLocalizationSettings::instance_;

std::shared_ptr<SubscriptionLocalizationSettings> SubscriptionLocalizationSettings::Instance() {
  if (instance_) return instance_;
  auto& resources = engine::Engine::Current().resources();
  if (resources.Exists<SubscriptionLocalizationSettings>(kResourceName))
    instance_ = resources.Load<SubscriptionLocalizationSettings>(kResourceName);
  // Reached both when the resource does not exist and when loading it gave null.
  if (!instance_) throw std::runtime_error("Couldn't find Subscription Localization Settings file in Resources");
  return instance_;
}

// Drops only this reference; a caller that still holds the pointer keeps its object.
void SubscriptionLocalizationSettings::ResetForTests() { instance_.reset(); }

ENGINE_ON_STARTUP_RESET(&SubscriptionLocalizationSettings::ResetForTests);

}  // namespace Kestrova::Subscription::Config
