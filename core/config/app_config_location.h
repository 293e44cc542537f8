#pragma once

#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/config/app_config_ad.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_LOCATION_FIELDS(F) \
  F(std::string, keyword, {}) \
  F(int, location_id, 0) \
  F(std::vector<AppConfigAd>, ad, {})

// One ad location: its keyword, id and ads.
struct AppConfigLocation {
  KESTROVA_CONFIG_RECORD(AppConfigLocation, KESTROVA_APP_CONFIG_LOCATION_FIELDS)
};

}  // namespace Kestrova
