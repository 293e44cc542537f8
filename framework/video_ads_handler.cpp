/*
 * Deactivates its own object once ads are found to be off, testing at creation and again whenever
 * a countdown fed by frame time runs out.
 */
#include "framework/video_ads_handler.h"

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/time.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(VideoAdsHandler);

bool VideoAdsHandler::AdsOff() {
  using Kestrova::Ads::AdServices;
  if (AdServices::state() == AdServices::STATE_DISABLED) return true;
  // Before any configuration is applied the settings say nothing yet.
  const auto& settings = Kestrova::AppConfig::settings;
  // Missing settings yield false, so the button stays visible until a configuration says
  // otherwise.
  return settings && (!settings->rewarded_ads_enabled || !settings->ads_enabled);
}

void VideoAdsHandler::OnCreate() { Check(); }

void VideoAdsHandler::OnFrame() {
  checkTimer -= engine::GetTime().deltaTime;
  if (checkTimer > 0) return;
  // Restarts from the full interval; any overshoot of a long frame is dropped.
  checkTimer = kCheckInterval;
  Check();
}

void VideoAdsHandler::Check() {
  if (AdsOff()) object().SetActive(false);
}

}  // namespace Vantor
