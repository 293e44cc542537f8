#include "core/load_time_registration.h"

#include "ads/eventservice/base_package_connector.h"
#include "ads/eventservice/fps_tracker_listener.h"
#include "ads/eventservice/ovik_pulse_ad_tracker.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "ads/firebase_ad_tracking_listener.h"
#include "ads/iron_source_wrapper.h"
#include "ads/kidoz_wrapper.h"
#include "ads/ovik_ads_wrapper.h"
#include "ads/singular_ad_tracking.h"
#include "ads/singular_wrapper.h"
#include "ads/soomla_wrapper.h"
#include "ads/super_awesome_wrapper.h"
#include "core/sfbx/base_package_connector.h"
#include "core/sfbx/sfbx_ad_services_blocker.h"
#include "devtools/console/debug_console.h"
#include "engine/engine_startup.h"

namespace Kestrova {

bool LoadTimeRegistration::ran_ = false;

namespace {

// Filled by static initialisers, so built on first use.
std::vector<std::function<void()>>& Added() {
  static std::vector<std::function<void()>> registrations;
  return registrations;
}

}  // namespace

bool LoadTimeRegistration::Add(std::function<void()> registration) {
  Added().push_back(std::move(registration));
  return true;
}

ENGINE_ON_STARTUP_RESET(&LoadTimeRegistration::ResetForTests);

void LoadTimeRegistration::Run() {
  if (ran_) return;
  ran_ = true;
  // First, so that the console keeps every message from here on.
  Utils::Debug::Console::DebugConsole::RegisterLogs();
  // In no particular order; each registration stands alone.
  SoomlaWrapper::Init();
  SFBX::BasePackageConnector::Init();
  SFBXAdServicesBlocker::Init();
  Ads::SuperAwesomeWrapper::RegisterAdService();
  Ads::KidozWrapper::RegisterAdService();
  Ads::IronSourceWrapper::RegisterAdService();
  Ads::OvikAdsWrapper::RegisterAdService();
  // The analytics listeners in a fixed order: every list hears the analytics service first, then the
  // attribution service.
  Ads::FirebaseAdTrackingListener::Init();
  Ads::SingularAdTracking::Init();
  SingularWrapper::AddInitEvent();
  // The event service: its connector, its log and ANR hooks, its frame-rate check points and its
  // impression destination (after the attribution service's).
  OvikPulsePackage::BasePackageConnector::Init();
  OvikPulsePackage::OvikPulseWrapper::OnGameOpened();
  OvikPulsePackage::FPSTrackerListener::Init();
  OvikPulsePackage::OvikPulseAdTracker::Init();
  for (const auto& registration : Added()) registration();
}

}  // namespace Kestrova
