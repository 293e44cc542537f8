#include "club/account/authentication.h"

#include "engine/engine_startup.h"

namespace Kestrova::Subscription::Account {

std::vector<std::string> Authentication::recordedCalls;

ENGINE_ON_STARTUP_RESET(&Authentication::ResetForTests);

}  // namespace Kestrova::Subscription::Account
