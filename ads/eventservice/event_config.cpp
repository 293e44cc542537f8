/*
 * Decides whether an event may be sent and reads its typed parameters. CanSend checks the switch,
 * the percentage and the remaining budget; UpdateStats then books an event against that budget and
 * feeds the throttle, which can turn the switch off for later calls. The getters search the same
 * key list and fall back when a key is missing.
 */
#include "ads/eventservice/event_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ads/eventservice/ovik_pulse_event.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "core/math_utils.h"
#include "core/sdk_debug.h"

namespace Kestrova::OvikPulsePackage {

// The first failing check sets the reason, so their order is their priority. An event turned off
// by the throttle reports that instead of being disabled.
bool EventConfig::CanSend(double percentage, SendResult& reason) {
  reason = SendResult::Success;
  if (!en) {
    reason = eventThrottlingReached ? SendResult::FailedThrottleLimitsReached : SendResult::FailedEventDisabled;
  } else if (!CheckPercentage(percentage)) {
    reason = SendResult::FailedEventPercentage;
  } else if (!CheckEventTrackCount()) {
    reason = SendResult::FailedEventTrackLimitsReached;
  }
  return reason == SendResult::Success;
}

// The comparison is strict: a percentage equal to the limit fails.
bool EventConfig::CheckPercentage(double percentage) const { return percentage < p; }

// A negative mts means no limit. In leftEvents, -1 means not started, and the first check replaces
// it with mts; an mts of 0 refuses from the start.
bool EventConfig::CheckEventTrackCount() {
  if (mts < 0) return true;
  if (leftEvents == -1) leftEvents = mts;
  return leftEvents > 0;
}

void EventConfig::UpdateStats(const OvikPulseEvent& event) {
  if (mts >= 0) --leftEvents;
  if (eventThrottlingEnabled) UpdateThrottling(event);
}

// Keeps the times of recent events, oldest first, and drops those older than the window. With a
// window of 60 and a threshold of 3, times 0, 70 and 100 at now 100 leave two, so the event stays
// on.
void EventConfig::UpdateThrottling(const OvikPulseEvent& event) {
  lastEvents.push_back(event.realtimeSinceStartup);
  const float now = OvikPulseWrapper::RealtimeSinceStartup();
  while (!lastEvents.empty() && lastEvents.front() + eventThrottlingWindow < now) lastEvents.pop_front();
  if (static_cast<int>(lastEvents.size()) >= eventThrottlingThreshold) {
    en = false;
    eventThrottlingReached = true;
    Utils::Debug::SDKDebug::Log(
        Utils::Debug::SDKDebug::ServiceName::OvikPulse,
        "EventConfig::UpdateThrottling(OvikPulseEvent) - " + ev + " is banned for this session!");
  }
}

void EventConfig::SetThrottlingParameters(double window, int threshold) {
  eventThrottlingWindow = window;
  eventThrottlingThreshold = threshold;
  eventThrottlingEnabled = true;
}

// The first entry wins when a key occurs twice. The pointer refers into the list, so it must not
// outlive a change to it.
const std::string* EventConfig::Find(const std::string& key) const {
  if (!pr) return nullptr;
  for (const KeyValue& entry : *pr)
    if (entry.k == key) return &entry.v;
  return nullptr;
}

std::string EventConfig::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = Find(key);
  return value ? *value : defaultValue;
}

int EventConfig::GetInt(const std::string& key, int defaultValue) const {
  const std::string* value = Find(key);
  if (!value) return defaultValue;
  // Blanks around the number and a leading plus sign are allowed, as the service writes them.
  std::string_view text = *value;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int result = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
  // The whole text must be a number in int range: " +7 " gives 7, while "12px" gives the default.
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return defaultValue;
  return result;
}

float EventConfig::GetFloat(const std::string& key, float defaultValue) const {
  const std::string* value = Find(key);
  return value ? MathUtils::ParseFloat(*value, defaultValue) : defaultValue;
}

// Ignores case; a missing key or another word, such as "yes", gives false.
bool EventConfig::GetBool(const std::string& key) const {
  const std::string* value = Find(key);
  if (!value) return false;
  std::string lower = *value;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "t" || lower == "1";
}

}  // namespace Kestrova::OvikPulsePackage
