#pragma once

#include "ads/i_ad_service_init_blocker.h"

// Holds the ad orchestrator's set-up back until the consent notice has been answered where consent
// is required: starts the consent connector on its first question and blocks until it is ready;
// then blocks while consent is required in the player's country and not given.
class SFBXAdServicesBlocker : public Kestrova::Ads::IAdServiceInitBlocker {
 public:
  // Load-time registration: adds a blocker to the ad orchestrator.
  static void Init();

  bool ShouldBlock() override;
};
