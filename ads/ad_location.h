#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location_keyword.h"

namespace Kestrova::Ads {

// The table of ad location keywords with its forced and soft sets; as an instance, one configured ad
// of one location (built by the orchestrator from the configuration).
class AdLocation {
 public:
  static const AdLocationKeyword KEYWORD_START;
  static const AdLocationKeyword KEYWORD_BETWEEN_SCENES;
  static const AdLocationKeyword KEYWORD_MOVIE_THEATER;
  static const AdLocationKeyword KEYWORD_SCENE_BANNER;
  static const AdLocationKeyword KEYWORD_BRANCH_END;
  static const AdLocationKeyword KEYWORD_PURCHASE_BRANCH;
  static const AdLocationKeyword KEYWORD_PURCHASE_UNLOCK_ALL;
  static const AdLocationKeyword KEYWORD_PURCHASE_TIME_LIMIT;
  static const AdLocationKeyword KEYWORD_DRESS_UP_ITEM;
  static const AdLocationKeyword KEYWORD_DECORATE_ITEM;
  static const AdLocationKeyword KEYWORD_DRAWING_COLOR;
  static const AdLocationKeyword KEYWORD_DRAWING_ITEM;
  static const AdLocationKeyword KEYWORD_MAIN_MAP_PANEL;
  static const AdLocationKeyword KEYWORD_MAP_PANEL;
  static const AdLocationKeyword KEYWORD_START_PANEL;
  static const AdLocationKeyword KEYWORD_PURCHASE_LIVE;
  static const AdLocationKeyword KEYWORD_INCREASE_STATUS;
  static const AdLocationKeyword KEYWORD_DRAG_ITEM;
  static const AdLocationKeyword KEYWORD_REWARD_COINS;
  static const AdLocationKeyword KEYWORD_DOUBLE_COINS;
  static const AdLocationKeyword KEYWORD_TOOL_UNLOCK;
  static const AdLocationKeyword KEYWORD_NOT_ENOUGH_COINS;
  static const AdLocationKeyword KEYWORD_TIMED_GIFT;
  static const AdLocationKeyword KEYWORD_CUSTOM_MORE_APPS;
  static const AdLocationKeyword KEYWORD_WATCH_AD_BUTTON;
  static const AdLocationKeyword KEYWORD_BRANCH_START_END;
  static const AdLocationKeyword KEYWORD_IN_GAME;
  static const AdLocationKeyword KEYWORD_DEBUG_CONSOLE;

  // The same keyword objects as above, in table order.
  static const std::vector<const AdLocationKeyword*> forced_locations;
  static const std::vector<const AdLocationKeyword*> soft_locations;
  // Every keyword but the developer console's.
  static const std::vector<const AdLocationKeyword*> all_locations;

  // Whether a keyword of the set has exactly this text; false for a missing text.
  static bool IsLocationForced(const std::optional<std::string>& _location);
  static bool IsLocationSoft(const std::optional<std::string>& _location);

  std::shared_ptr<const AdLocationKeyword> keyword;
  int location_id = 0;
  int campaign_id = 0;
  int ad_id = 0;
  double fill_rate = 0;
  int priority = 0;
  // The unit serving this location, possibly shared with other locations.
  std::shared_ptr<AdData> ad;
};

}  // namespace Kestrova::Ads
