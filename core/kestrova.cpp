/*
 * Drives the static services from one engine object. The first copy created becomes the live one,
 * finds its overlay child and starts the services; from then on its frame, pause and quit
 * callbacks are passed to them. The live handle is the shared guard: a copy that does not match it
 * forwards nothing.
 */
#include "core/kestrova.h"

#include <memory>

#include "ads/ad_services.h"
#include "ads/ads_per_minute_tracker.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "core/system_utils.h"
#include "devtools/performance/fps_tracker_controller.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT(Kestrova);

engine::Handle<Kestrova> Kestrova::instance;
engine::Handle<engine::Object> Kestrova::adOverlay;

void Kestrova::SetOverlay(bool active) {
  // The handle may be empty, as the overlay child is optional; the call then does nothing.
  engine::Object* overlay = adOverlay.get();
  if (overlay && overlay->activeSelf() != active) overlay->SetActive(active);
}

void Kestrova::OnCreate() {
  // Returning before Init keeps a second copy from starting the services again or replacing the
  // live copy's handles.
  if (instance) {
    engine::RemoveImmediate(&object());
    return;
  }
  adOverlay = {};
  for (const auto& child : object().children()) {
    if (child->name() == AD_OVERLAY_NAME) {
      adOverlay = child->handle();
      break;
    }
  }
  // Hides the overlay in case the scene was saved with it active. The child search must come
  // first, since SetOverlay works through the handle it fills.
  SetOverlay(false);
  instance = HandleAs<Kestrova>();
  engine::KeepAcrossLoads(&object());
  Init();
}

void Kestrova::Init() {
  auto& engine = engine::Engine::Current();
  engine.log().Log("Bundle ID: " + SystemUtils::GetBundleID() +
                   ", platform: " + engine::RuntimePlatformName(engine.application().platform) +
                   ", package version: " + PACKAGE_VERSION);
  // Saved data starts before the other services, so it is ready for any that read it while
  // starting.
  SavedData::Init();
  AppConfig::Init();
  ABTesting::Init();
  Ads::AdServices::Init();
  Ads::AdsPerMinuteTracker::Init();
  FPSTrackerController::Init();
  Utils::Debug::SDKDebug::InitDebugService(Utils::Debug::SDKDebug::ServiceName::StatsTracker);
}

void Kestrova::OnFrame() {
  if (instance.get() != this) return;
  SavedData::OnFrame();
  AppConfig::OnFrame();
  Ads::AdServices::Update();
  Ads::AdsPerMinuteTracker::Update();
  FPSTrackerController::Update();
  // Read after the ad services have stepped, so the overlay follows this frame's state. Calling it
  // each frame is cheap because SetOverlay acts only on a difference.
  SetOverlay(Ads::AdServices::state() == Ads::AdServices::STATE_SHOWING_AD);
}

void Kestrova::OnAppPause(bool paused) {
  if (instance.get() != this) return;
  Ads::AdsPerMinuteTracker::OnApplicationQuit();
  Ads::AdServices::OnApllicationPause(paused);
}

void Kestrova::OnAppQuit() {
  if (instance.get() != this) return;
  Ads::AdsPerMinuteTracker::OnApplicationQuit();
  // Saving comes last, so anything stored during the tracker's quit handling is included.
  SavedData::Save();
}

void Kestrova::ResetForTests() {
  // Only the handles are cleared; no object is removed. The next copy created then counts as the
  // first.
  instance = {};
  adOverlay = {};
}

ENGINE_ON_STARTUP_RESET(&Kestrova::ResetForTests);

}  // namespace Kestrova
