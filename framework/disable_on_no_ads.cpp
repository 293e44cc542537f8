/*
 * Reads the ad state once, at creation, and only ever deactivates; a later state change does not
 * reactivate the object.
 */
#include "framework/disable_on_no_ads.h"

#include "ads/ad_services.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(DisableOnNoAds);

void DisableOnNoAds::OnCreate() {
  if (Kestrova::Ads::AdServices::state() == Kestrova::Ads::AdServices::STATE_DISABLED) object().SetActive(false);
}

}  // namespace Vantor
