#pragma once

#include <optional>
#include <string>

#include "core/config/config_record.h"
#include "core/config/app_config_ad_network_settings.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_NETWORK_FIELDS(F) \
  F(int, ad_network_id, 0)                       \
  F(std::string, keyword, {})                    \
  F(std::string, title, {})                      \
  F(std::optional<AppConfigAdNetworkSettings>, settings, {})

// One ad network of the configuration; its id is the service id of its connector. An entry may
// come without its settings record.
struct AppConfigAdNetwork {
  KESTROVA_CONFIG_RECORD(AppConfigAdNetwork, KESTROVA_APP_CONFIG_AD_NETWORK_FIELDS)

  // The settings record, or the built-in defaults when the entry has none.
  const AppConfigAdNetworkSettings& SettingsOrDefault() const {
    static const AppConfigAdNetworkSettings kDefaults;
    return settings ? *settings : kDefaults;
  }
};

}  // namespace Kestrova
