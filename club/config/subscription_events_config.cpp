/*
 * Spends the analytics quotas that a parsed text describes. A send needs an enabled parent with
 * sends left and, when a sub-event is named, an enabled sub-entry with sends left. Both counters
 * go down in the object itself, so asking whether an event may be sent already uses up a send.
 */
#include "club/config/subscription_events_config.h"

#include <stdexcept>

#include "core/config/config_reader.h"
#include "engine/outside_json.h"

namespace Kestrova::Subscription::Config {

bool SubscriptionParentEvent::CanSendSubEvent(const std::string& sub_event) {
  if (sub_event.empty()) return true;
  for (SubscriptionEvent& quota : sev) {
    if (quota.ev != sub_event || !quota.en || quota.mev <= 0) continue;
    --quota.mev;
    return true;
  }
  return false;
}

SubscriptionEventsConfig SubscriptionEventsConfig::FromText(const std::string& text) {
  engine::OutsideJson::Error error;
  const auto parsed = engine::OutsideJson::Parse(text, &error);
  if (!parsed) throw std::runtime_error("the quotas do not parse: " + error.Text());
  if (!parsed->is_object()) throw std::runtime_error("the quotas are no JSON object");
  SubscriptionEventsConfig config;
  ConfigReader().ReadRecord(*parsed, config);
  return config;
}

bool SubscriptionEventsConfig::CanSendEvent(const std::string& event, const std::string& sub_event) {
  for (SubscriptionParentEvent& parent : trackedEvents) {
    if (parent.ev != event || !parent.en || parent.mev <= 0) continue;
    // This test comes last because it spends a sub-event send, which a disabled or used-up parent
    // would waste. With one parent at mev 5 and its sub-event at mev 1, the first call leaves 4
    // and 0 and the second returns false.
    if (!parent.CanSendSubEvent(sub_event)) continue;
    --parent.mev;
    return true;
  }
  return false;
}

}  // namespace Kestrova::Subscription::Config
