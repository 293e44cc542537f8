#pragma once

namespace Kestrova::Ads {

// The audio side of the ad orchestrator's per-frame step: sound is muted exactly while the active
// connector is showing an ad. Main thread.
class AdServicesAudio {
 public:
  // Sets the engine's global listener volume to 0 when `active_service_showing` (an active
  // connector exists and is in its showing state), else to 1. Called every frame in every state, so
  // a volume set elsewhere lasts only until the next call.
  static void HandleAudio(bool active_service_showing);
};

}  // namespace Kestrova::Ads
