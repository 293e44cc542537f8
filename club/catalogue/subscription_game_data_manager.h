#pragma once

#include <memory>
#include <vector>

#include "club/catalogue/subscription_game_data.h"
#include "club/config/subscription_screen_raw_game_data.h"

namespace Kestrova::Subscription::Catalogue {

// The games catalogue: one entry per game of the club configuration's app list, in its order (the
// order of the grid, the carousel and the detail screen's previous and next). Main thread.
class SubscriptionGameDataManager {
 public:
  // Every entry; never none. The list owns the entries; screens share them while shown.
  static std::vector<std::shared_ptr<SubscriptionGameData>> Data;

  // Replaces the catalogue with the list's games, and warms the disk cache for the picture each
  // shows first on the club screen (coming soon: the promo picture; else the card icon). Entries of
  // an earlier catalogue keep their pictures for whoever still holds them.
  static void Init(const std::vector<Config::SubscriptionScreenRawGameData>& rawGameData);
  // New lists, in catalogue order.
  static std::vector<std::shared_ptr<SubscriptionGameData>> GetReleasedGamesData();
  static std::vector<std::shared_ptr<SubscriptionGameData>> GetComingSoonGamesData();
  // Warms the disk cache for the detail screen: per released game its main picture, then its special
  // picture when it has special content, else its video thumbnail.
  static void PreloadSubscriptionGamesScreenImages();

  static void ResetForTests() { Data.clear(); }
};

}  // namespace Kestrova::Subscription::Catalogue
