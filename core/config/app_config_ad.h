#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_FIELDS(F) \
  F(int, campaign_id, 0) \
  F(int, ad_id, 0) \
  F(int, ad_network_id, 0) \
  F(int, fill_rate, 0) \
  F(int, priority, 0) \
  F(bool, enabled, false) \
  F(std::string, key, {}) \
  F(std::string, key_no_comp, {}) \
  F(std::string, type, {})

// One ad of an ad location. `key` serves players under the kids-protection age limit, `key_no_comp` players over it.
struct AppConfigAd {
  KESTROVA_CONFIG_RECORD(AppConfigAd, KESTROVA_APP_CONFIG_AD_FIELDS)
};

}  // namespace Kestrova
