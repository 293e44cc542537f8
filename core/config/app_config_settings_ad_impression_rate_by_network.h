#pragma once

#include <vector>

#include "core/config/config_record.h"
#include "core/config/app_config_ad_impression_rate.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_SETTINGS_AD_IMPRESSION_RATE_BY_NETWORK_FIELDS(F) \
  F(int, ad_service_id, -1) \
  F(std::vector<AppConfigAdImpressionRate>, rates_by_country, {})

// The impression rates of one ad network, per country group.
struct AppConfigSettingsAdImpressionRateByNetwork {
  KESTROVA_CONFIG_RECORD(AppConfigSettingsAdImpressionRateByNetwork, KESTROVA_APP_CONFIG_SETTINGS_AD_IMPRESSION_RATE_BY_NETWORK_FIELDS)
};

}  // namespace Kestrova
