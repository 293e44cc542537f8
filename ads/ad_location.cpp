/*
 * Defines the keyword texts and three lists over them, then answers whether a given text belongs
 * to the forced or the soft list. Both questions go through one search that compares texts, since
 * a configured location carries its own keyword object. The lists hold pointers to the keyword
 * objects defined above them; these live for the whole program, so the pointers own nothing and
 * stay valid. The forced and soft sets share no keyword, and a text found in neither gets false
 * from both.
 */
#include "ads/ad_location.h"

namespace Kestrova::Ads {

const AdLocationKeyword AdLocation::KEYWORD_START("start");
const AdLocationKeyword AdLocation::KEYWORD_BETWEEN_SCENES("between_scenes");
const AdLocationKeyword AdLocation::KEYWORD_MOVIE_THEATER("movie_theater");
const AdLocationKeyword AdLocation::KEYWORD_SCENE_BANNER("scene_banner");
// The text differs from the constant's name: a configured location matches this keyword by
// "forced".
const AdLocationKeyword AdLocation::KEYWORD_BRANCH_END("forced");
const AdLocationKeyword AdLocation::KEYWORD_PURCHASE_BRANCH("purchase_branch");
const AdLocationKeyword AdLocation::KEYWORD_PURCHASE_UNLOCK_ALL("purchase_unlock_all");
const AdLocationKeyword AdLocation::KEYWORD_PURCHASE_TIME_LIMIT("purchase_time_limit");
const AdLocationKeyword AdLocation::KEYWORD_DRESS_UP_ITEM("dressup_item");
const AdLocationKeyword AdLocation::KEYWORD_DECORATE_ITEM("decorate_item");
const AdLocationKeyword AdLocation::KEYWORD_DRAWING_COLOR("drawing_color");
const AdLocationKeyword AdLocation::KEYWORD_DRAWING_ITEM("drawing_item");
const AdLocationKeyword AdLocation::KEYWORD_MAIN_MAP_PANEL("main_map_panel");
const AdLocationKeyword AdLocation::KEYWORD_MAP_PANEL("map_panel");
const AdLocationKeyword AdLocation::KEYWORD_START_PANEL("start_panel");
const AdLocationKeyword AdLocation::KEYWORD_PURCHASE_LIVE("purchase_live");
const AdLocationKeyword AdLocation::KEYWORD_INCREASE_STATUS("increase_status");
const AdLocationKeyword AdLocation::KEYWORD_DRAG_ITEM("drag_and_drop_item");
const AdLocationKeyword AdLocation::KEYWORD_REWARD_COINS("reward_coins");
const AdLocationKeyword AdLocation::KEYWORD_DOUBLE_COINS("double_coins");
const AdLocationKeyword AdLocation::KEYWORD_TOOL_UNLOCK("tool_unlock");
const AdLocationKeyword AdLocation::KEYWORD_NOT_ENOUGH_COINS("not_enough_coins");
const AdLocationKeyword AdLocation::KEYWORD_TIMED_GIFT("timed_gift");
const AdLocationKeyword AdLocation::KEYWORD_CUSTOM_MORE_APPS("custom_more_apps");
const AdLocationKeyword AdLocation::KEYWORD_WATCH_AD_BUTTON("watch_ad_button");
const AdLocationKeyword AdLocation::KEYWORD_BRANCH_START_END("branch_start_end");
const AdLocationKeyword AdLocation::KEYWORD_IN_GAME("in_game");
// Left out of the three lists below, so both set checks answer false for its text.
const AdLocationKeyword AdLocation::KEYWORD_DEBUG_CONSOLE("debug_console");

// Matching is on the whole text, so "start" is in this set and "start_panel" only in the soft one.
const std::vector<const AdLocationKeyword*> AdLocation::forced_locations = {
    &KEYWORD_START, &KEYWORD_BETWEEN_SCENES, &KEYWORD_BRANCH_END, &KEYWORD_BRANCH_START_END};

const std::vector<const AdLocationKeyword*> AdLocation::soft_locations = {
    &KEYWORD_START_PANEL, &KEYWORD_MAIN_MAP_PANEL, &KEYWORD_MAP_PANEL, &KEYWORD_MOVIE_THEATER};

// Adding a keyword takes an entry here as well as its definition; nothing derives this list from
// the constants.
const std::vector<const AdLocationKeyword*> AdLocation::all_locations = {
    &KEYWORD_START,           &KEYWORD_BETWEEN_SCENES,     &KEYWORD_MOVIE_THEATER,
    &KEYWORD_SCENE_BANNER,    &KEYWORD_BRANCH_END,         &KEYWORD_PURCHASE_BRANCH,
    &KEYWORD_PURCHASE_UNLOCK_ALL, &KEYWORD_PURCHASE_TIME_LIMIT, &KEYWORD_DRESS_UP_ITEM,
    &KEYWORD_DECORATE_ITEM,   &KEYWORD_DRAWING_COLOR,      &KEYWORD_DRAWING_ITEM,
    &KEYWORD_MAIN_MAP_PANEL,  &KEYWORD_MAP_PANEL,          &KEYWORD_START_PANEL,
    &KEYWORD_PURCHASE_LIVE,   &KEYWORD_INCREASE_STATUS,    &KEYWORD_DRAG_ITEM,
    &KEYWORD_REWARD_COINS,    &KEYWORD_DOUBLE_COINS,       &KEYWORD_TOOL_UNLOCK,
    &KEYWORD_NOT_ENOUGH_COINS, &KEYWORD_TIMED_GIFT,        &KEYWORD_CUSTOM_MORE_APPS,
    &KEYWORD_WATCH_AD_BUTTON, &KEYWORD_BRANCH_START_END,   &KEYWORD_IN_GAME};

namespace {
bool InSet(const std::vector<const AdLocationKeyword*>& set, const std::optional<std::string>& location) {
  // A missing text must stop here, because the loop dereferences it.
  if (!location) return false;
  for (const auto* keyword : set)
    if (keyword->keyword == *location) return true;
  return false;
}
}  // namespace

bool AdLocation::IsLocationForced(const std::optional<std::string>& _location) {
  // "forced" gives true, through KEYWORD_BRANCH_END.
  return InSet(forced_locations, _location);
}

bool AdLocation::IsLocationSoft(const std::optional<std::string>& _location) {
  // "map_panel" gives true; "timed_gift" gives false here and in IsLocationForced.
  return InSet(soft_locations, _location);
}

}  // namespace Kestrova::Ads
