#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_EVENT_FIELDS(F) \
  F(std::string, ev, {})                      \
  F(bool, en, false)                          \
  F(int, mev, 0)

// A sub-event quota (a value of "event_type"): its name, whether it is enabled and how many more
// sends it allows.
struct SubscriptionEvent {
  KESTROVA_CONFIG_RECORD(SubscriptionEvent, KESTROVA_SUBSCRIPTION_EVENT_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
