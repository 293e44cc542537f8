#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_GAME_DATA_FIELDS(F) \
  F(std::string, bundle, {})                      \
  F(std::string, store_url, {})                   \
  F(std::string, google_api_web_client_id, {})    \
  F(std::string, google_api_account, {})          \
  F(std::string, google_api_project_id, {})       \
  F(std::string, img, {})                         \
  F(std::string, promo, {})                       \
  F(bool, active, false)                          \
  F(bool, android, false)                         \
  F(bool, amazon, false)                          \
  F(bool, ios, false)                             \
  F(bool, rew, false)                             \
  F(bool, interstitial, false)                    \
  F(bool, promo_panel, false)                     \
  F(bool, hide_in_promo, false)

// One app of the maker in the club configuration: its bundle id, Google sign-in ids and switches.
struct GameData {
  KESTROVA_CONFIG_RECORD(GameData, KESTROVA_SUBSCRIPTION_GAME_DATA_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
