/*
 * Answers the ad set-up's question whether to wait, from the consent wrapper's current state.
 */
#include "core/sfbx/sfbx_ad_services_blocker.h"

#include <memory>

#include "ads/ad_services.h"
#include "core/sfbx/sfbx_wrapper.h"

void SFBXAdServicesBlocker::Init() {
  Kestrova::Ads::AdServices::AddInitBlocker(std::make_shared<SFBXAdServicesBlocker>());
}

bool SFBXAdServicesBlocker::ShouldBlock() {
  auto& wrapper = Kestrova::SFBX::SFBXWrapper::Instance();
  if (!wrapper.Initialized()) {
    // Repeated questions are harmless, because Init starts the wrapper only once.
    Kestrova::SFBX::SFBXWrapper::Init();
    return true;
  }
  if (wrapper.ConsentCollected()) return false;
  return wrapper.CountryNotRequested();
}
