/*
 * Forwards the popup's two close actions to the live test ads controller as true or false; without
 * a controller they do nothing.
 */
#include "ads/test_ads_events.h"

#include "ads/test_ads_controller.h"
#include "engine/component_registry.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(TestAdsEvents, "Kestrova.Ads.TestAdsEvents");

void TestAdsEvents::CloseCompleted() {
  if (auto* controller = TestAdsController::instance.get()) controller->CloseAd(true);
}

void TestAdsEvents::CloseNotCompleted() {
  if (auto* controller = TestAdsController::instance.get()) controller->CloseAd(false);
}

}  // namespace Kestrova::Ads
