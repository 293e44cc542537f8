#include "core/load_time_registration.h"

#include "ads/soomla_wrapper.h"

namespace Kestrova {

bool LoadTimeRegistration::ran_ = false;

void LoadTimeRegistration::Run() {
  if (ran_) return;
  ran_ = true;
  // In no particular order; each registration stands alone.
  SoomlaWrapper::Init();
}

}  // namespace Kestrova
