#include "core/load_time_registration.h"

#include "ads/soomla_wrapper.h"
#include "core/sfbx/base_package_connector.h"
#include "core/sfbx/sfbx_ad_services_blocker.h"
#include "engine/engine_startup.h"

namespace Kestrova {

bool LoadTimeRegistration::ran_ = false;

ENGINE_ON_STARTUP_RESET(&LoadTimeRegistration::ResetForTests);

void LoadTimeRegistration::Run() {
  if (ran_) return;
  ran_ = true;
  // In no particular order; each registration stands alone.
  SoomlaWrapper::Init();
  SFBX::BasePackageConnector::Init();
  SFBXAdServicesBlocker::Init();
}

}  // namespace Kestrova
