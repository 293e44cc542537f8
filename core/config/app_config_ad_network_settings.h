#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_NETWORK_SETTINGS_FIELDS(F) \
  F(bool, enabled, false) \
  F(std::string, key1, {}) \
  F(std::string, key2, {}) \
  F(std::string, key3, {}) \
  F(std::string, key1_no_comp, {}) \
  F(std::string, key2_no_comp, {}) \
  F(std::string, key3_no_comp, {}) \
  F(int, test_mode, 0) \
  F(bool, allow_no_comp, false) \
  F(int, max_interstitial_attempts, -1) \
  F(int, max_interstitial_video_attempts, -1) \
  F(int, max_rewarded_video_attempts, -1) \
  F(int, max_panel_attempts, -1) \
  F(int, max_banner_attempts, -1) \
  F(int, max_in_game_attempts, -1)

// Keys and load-attempt limits of one ad network (-1: no limit). The plain keys serve players under the kids-protection age limit, the `_no_comp` keys players over it.
struct AppConfigAdNetworkSettings {
  KESTROVA_CONFIG_RECORD(AppConfigAdNetworkSettings, KESTROVA_APP_CONFIG_AD_NETWORK_SETTINGS_FIELDS)
};

}  // namespace Kestrova
