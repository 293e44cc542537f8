#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_CREATIVE_FIELDS(F) \
  F(std::string, creative, {})                   \
  F(std::string, impression, {})                 \
  F(std::string, click, {})                      \
  F(std::string, referrer, {})

// One creative of an advertising app; read, used by nothing.
struct SubscriptionCreative {
  KESTROVA_CONFIG_RECORD(SubscriptionCreative, KESTROVA_SUBSCRIPTION_CREATIVE_FIELDS)

  std::string ToString() const { return "creative: " + creative + " \nimpression:" + impression + " \nclick:" + click; }
};

}  // namespace Kestrova::Subscription::Config
