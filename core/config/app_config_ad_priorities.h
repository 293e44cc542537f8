#pragma once

#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_PRIORITIES_FIELDS(F) \
  F(std::string, type, {}) \
  F(int, campaign_id, 0) \
  F(std::string, campaign_title, {}) \
  F(int, campaign_priority, 0) \
  F(std::vector<int>, ad_networks, {})

// The order in which ad networks are asked for one ad type.
struct AppConfigAdPriorities {
  KESTROVA_CONFIG_RECORD(AppConfigAdPriorities, KESTROVA_APP_CONFIG_AD_PRIORITIES_FIELDS)
};

}  // namespace Kestrova
