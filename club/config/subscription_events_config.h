#pragma once

#include <string>
#include <vector>

#include "club/config/subscription_parent_event.h"
#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_EVENTS_CONFIG_FIELDS(F) F(std::vector<SubscriptionParentEvent>, trackedEvents, {})

// The club's analytics quotas: which events may be sent and how often more. The counts live in
// memory only; each applied configuration starts them again.
struct SubscriptionEventsConfig {
  KESTROVA_CONFIG_RECORD(SubscriptionEventsConfig, KESTROVA_SUBSCRIPTION_EVENTS_CONFIG_FIELDS)

  // Parses the quotas text; throws std::runtime_error naming the fault when it is no JSON object.
  static SubscriptionEventsConfig FromText(const std::string& text);

  // True, spending one send of the first enabled parent of that name that has sends left and
  // whose sub-event test passes.
  bool CanSendEvent(const std::string& event, const std::string& sub_event);
};

}  // namespace Kestrova::Subscription::Config
