#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_SETTINGS_FIELDS(F) \
  F(std::string, install_tracker_link, {})       \
  F(bool, ui_tracking_enabled, false)            \
  F(bool, firebase_tracking_enabled, false)      \
  F(std::string, firebase_tracking_config, {})

// The club module's settings; firebase_tracking_config holds the analytics quotas as a JSON text.
struct SubscriptionSettings {
  KESTROVA_CONFIG_RECORD(SubscriptionSettings, KESTROVA_SUBSCRIPTION_SETTINGS_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
