#pragma once

#include <string>
#include <vector>

#include "club/config/subscription_event.h"
#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_PARENT_EVENT_FIELDS(F) \
  F(std::string, ev, {})                             \
  F(bool, en, false)                                 \
  F(int, mev, 0)                                     \
  F(std::vector<SubscriptionEvent>, sev, {})

// An event quota with the quotas of its sub-events.
struct SubscriptionParentEvent {
  KESTROVA_CONFIG_RECORD(SubscriptionParentEvent, KESTROVA_SUBSCRIPTION_PARENT_EVENT_FIELDS)

  // True, spending the first enabled sub-event quota of that name that is left, or at once
  // (spending nothing) for no sub-event.
  bool CanSendSubEvent(const std::string& sub_event);
};

}  // namespace Kestrova::Subscription::Config
