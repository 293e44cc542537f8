/*
 * Mutes by writing 0 and unmutes by writing 1, keeping no earlier volume to restore.
 */
#include "ads/ad_services_audio.h"

#include "engine/engine.h"

namespace Kestrova::Ads {

void AdServicesAudio::HandleAudio(bool active_service_showing) {
  engine::Engine::Current().audioListener().volume = active_service_showing ? 0.0f : 1.0f;
}

}  // namespace Kestrova::Ads
