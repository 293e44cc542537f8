#pragma once

#include <optional>
#include <string>
#include <vector>

#include "club/config/subscription_creative.h"
#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_ADVERTISING_APP_FIELDS(F) \
  F(std::string, bundle_id, {})                         \
  F(std::vector<SubscriptionCreative>, creatives, {})   \
  F(std::string, store_link, {})

// An advertising app of the configuration; read, used by nothing.
struct AdvertisingApp {
  KESTROVA_CONFIG_RECORD(AdvertisingApp, KESTROVA_SUBSCRIPTION_ADVERTISING_APP_FIELDS)

  std::string ToString() const {
    return "Bundle ID: " + bundle_id + ", store:" + store_link + ", creativesCount:" + std::to_string(creatives.size());
  }
};

}  // namespace Kestrova::Subscription::Config
