// The gate of OvikPulseWrapper: which events may leave the device.

#include <string>

#include "ads/eventservice/ovik_pulse_wrapper.h"

namespace Kestrova::OvikPulsePackage {

namespace {

// The message is glued straight onto the event name, so each caller starts it with its own ", ".
// The log line comes before the event's result callback.
void Refuse(const OvikPulseEvent& event, SendResult result, const std::string& message) {
  OvikPulseWrapper::LogError("OvikPulseWrapper::CanSendEvent(OvikPulseEvent) - " + event.eventName + message);
  event.InvokeResultAction(result);
}

}  // namespace

// Default events are searched first, so a name present in both lists gets its default rule. The
// pointer refers to an element inside the configuration and must not outlive a change to those
// lists.
EventConfig* OvikPulseWrapper::GetConfigForEvent(const std::string& eventName) {
  if (!config) return nullptr;
  if (config->defaultEvents)
    for (EventConfig& rule : *config->defaultEvents)
      if (rule.ev == eventName) return &rule;
  for (EventConfig& rule : config->customEvents)
    if (rule.ev == eventName) return &rule;
  return nullptr;
}

// The checks run from the session to the single rule, and the first failure decides the result
// code. Without initialisation or configuration the answer is false with neither log nor callback.
// A true answer has already run UpdateStats on the rule, so ask once per event, and only when it
// is about to be sent.
bool OvikPulseWrapper::CanSendEvent(const OvikPulseEvent& event) {
  if (!initialized || !config) return false;
  if (config->maxSessionLength < RealtimeSinceStartup()) {
    Refuse(event, SendResult::FailedSessionTooLong, ", Session is too long!");
    return false;
  }
  if (event.eventType == EventType::defaultEvent && !config->defaultEventsEnabled) {
    Refuse(event, SendResult::FailedEventTypeDisabled, ", Default events disabled!");
    return false;
  }
  if (event.eventType == EventType::customEvent && !config->customEventsEnabled) {
    Refuse(event, SendResult::FailedEventTypeDisabled, ", Custom events disabled!");
    return false;
  }
  EventConfig* rule = GetConfigForEvent(event.eventName);
  if (!rule) {
    Refuse(event, SendResult::FailedEventConfigDoesNotExist, ", Cannot send event!\nEvent config is null");
    return false;
  }
  SendResult reason = SendResult::Success;
  if (!rule->CanSend(userEventsPercentage, reason)) {
    LogError("OvikPulseWrapper::CanSendEvent(OvikPulseEvent) - " + event.eventName + ", Cannot send event!\n" +
             SendResultName(reason));
    event.InvokeResultAction(reason);
    return false;
  }
  // A negative limit switches this check off, and an event without parameters skips it. With a
  // limit of 3, three parameters pass and four are refused.
  if (rule->mp >= 0 && event.eventParameters && static_cast<int>(event.eventParameters->size()) > rule->mp) {
    Refuse(event, SendResult::FailedParameterCountExceeded,
           ", Cannot send event! Optional parameters count is higher than allowed!");
    return false;
  }
  rule->UpdateStats(event);
  return true;
}

}  // namespace Kestrova::OvikPulsePackage
