#include "club/catalogue/subscription_game_data_manager.h"

#include "engine/engine_startup.h"

namespace Kestrova::Subscription::Catalogue {

std::vector<std::vector<Config::SubscriptionScreenRawGameData>> SubscriptionGameDataManager::recordedCalls;

ENGINE_ON_STARTUP_RESET(&SubscriptionGameDataManager::ResetForTests);

}  // namespace Kestrova::Subscription::Catalogue
