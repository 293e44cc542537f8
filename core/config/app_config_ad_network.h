#pragma once

#include <string>

#include "core/config/config_record.h"
#include "core/config/app_config_ad_network_settings.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_NETWORK_FIELDS(F) \
  F(int, ad_network_id, 0) \
  F(std::string, keyword, {}) \
  F(std::string, title, {}) \
  F(AppConfigAdNetworkSettings, settings, {})

// One ad network of the configuration; its id is the service id of its connector.
struct AppConfigAdNetwork {
  KESTROVA_CONFIG_RECORD(AppConfigAdNetwork, KESTROVA_APP_CONFIG_AD_NETWORK_FIELDS)
};

}  // namespace Kestrova
