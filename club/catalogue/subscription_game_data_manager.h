#pragma once

#include <string>
#include <vector>

#include "club/config/subscription_screen_raw_game_data.h"

namespace Kestrova::Subscription::Catalogue {

// The games catalogue. So far it records the lists it is handed; building the catalogue entries
// joins it with the catalogue screens.
class SubscriptionGameDataManager {
 public:
  // The lists handed to Init, oldest first. Stands for the catalogue, not built yet, and goes when
  // it lands.
  static std::vector<std::vector<Config::SubscriptionScreenRawGameData>> recordedCalls;

  // Builds the catalogue from the configuration's app list.
  static void Init(const std::vector<Config::SubscriptionScreenRawGameData>& app_list) {
    recordedCalls.push_back(app_list);
  }

  static void ResetForTests() { recordedCalls.clear(); }
};

}  // namespace Kestrova::Subscription::Catalogue
