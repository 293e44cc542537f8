/*
 * Holds one tracked event and writes it as a JSON record. ToJson empties a static buffer, appends
 * the members through AddKeyValuePair and AppendDictionary, and returns a copy; a first-member
 * flag passed along by reference places the commas. All events share that buffer, so two ToJson
 * calls must not overlap. InvokeResultAction reports the outcome to the caller's callback.
 */
#include "ads/eventservice/ovik_pulse_event.h"

#include "core/utf8_text.h"

namespace Kestrova::OvikPulsePackage {

namespace {

// The records' shared text buffer.
std::string& JsonBuffer() {
  // Built on first use and kept for the run, so the space reserved here serves one record after
  // another.
  static std::string buffer = [] {
    std::string text;
    text.reserve(OvikPulseEvent::kJsonBufferCapacity);
    return text;
  }();
  return buffer;
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  Utf8Text::AppendJsonEscaped(text, out);
  out += '"';
}

}  // namespace

// Sets only what the caller gave; ids, versions, country and install source keep their defaults
// until they are filled in before ToJson.
OvikPulseEvent::OvikPulseEvent(std::string name, std::optional<EventParameters> parameters, EventType type,
                               std::function<void(SendResult)> resultAction, float relativeTime)
    : realtimeSinceStartup(relativeTime),
      eventName(std::move(name)),
      eventParameters(std::move(parameters)),
      eventType(type),
      sendResultAction(std::move(resultAction)) {}

void OvikPulseEvent::AddKeyValuePair(std::string& out, const char* key, const std::string& value, bool& isFirst) {
  if (!isFirst) out += ',';
  isFirst = false;
  AppendString(out, key);
  out += ':';
  AppendString(out, value);
}

void OvikPulseEvent::AddKeyValuePair(std::string& out, const char* key, const std::optional<std::string>& value,
                                     bool& isFirst) {
  // An absent value leaves isFirst alone, so the commas stay right: without a timeStamp the record
  // opens with "uid" and no comma before it.
  if (value) AddKeyValuePair(out, key, *value, isFirst);
}

void OvikPulseEvent::AppendDictionary(std::string& out, const EventParameters& map) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : map) AddKeyValuePair(out, key.c_str(), value, first);
  out += '}';
}

std::string OvikPulseEvent::ToJson() const {
  std::string& out = JsonBuffer();
  out.clear();
  out += '{';
  bool first = true;
  auto number = [](auto value) { return std::to_string(value); };
  AddKeyValuePair(out, KEY_TIMESTAMP, timeStamp, first);
  // As a string the 64-bit id stays exact even for a reader that holds JSON numbers as doubles,
  // which round beyond 2^53.
  AddKeyValuePair(out, KEY_USER_ID, number(userID), first);
  AddKeyValuePair(out, KEY_SESSION_NUMBER, sessionNumber, first);
  AddKeyValuePair(out, KEY_APP_ID, appID, first);
  AddKeyValuePair(out, KEY_APP_VERSION_CODE, number(appVersionCode), first);
  AddKeyValuePair(out, KEY_EVENT_NAME, eventName, first);
  AddKeyValuePair(out, KEY_COUNTRY, country, first);
  AddKeyValuePair(out, KEY_PLATFORM, number(platform), first);
  AddKeyValuePair(out, KEY_MAJOR_VERSION, number(majorVersion), first);
  AddKeyValuePair(out, KEY_MINOR_VERSION, number(minorVersion), first);
  AddKeyValuePair(out, KEY_INSTALL_SOURCE_NAME, installSourceName, first);
  AddKeyValuePair(out, KEY_INSTALL_SOURCE_MEDIUM, installSourceMedium, first);
  AddKeyValuePair(out, KEY_INSTALL_SOURCE_SOURCE, installSourceSource, first);
  if (abTestId) AddKeyValuePair(out, KEY_AB_TEST_ID, number(*abTestId), first);
  if (abTestVariantId) AddKeyValuePair(out, KEY_AB_TEST_VARIANT_ID, number(*abTestVariantId), first);
  auto writeMap = [&](const char* key, const std::optional<EventParameters>& map) {
    // A missing map drops the whole member, while a map that is present but empty is written as
    // {}.
    if (!map) return;
    if (!first) out += ',';
    first = false;
    AppendString(out, key);
    out += ':';
    AppendDictionary(out, *map);
  };
  writeMap(KEY_EVENT_PARAMETERS, eventParameters);
  writeMap(KEY_USER_PARAMETERS, userParameters);
  out += '}';
  return out;
}

void OvikPulseEvent::InvokeResultAction(SendResult result) const {
  // Only Success is rewritten; a trimmed event that failed reports its failure unchanged.
  if (result == SendResult::Success && isTrimmed) result = SendResult::SuccessTrimmed;
  if (sendResultAction) sendResultAction(result);
}

void OvikPulseEvent::SetInstallSourceData(const std::optional<Ads::InstallRefererData>& data) {
  // Assigning nullopt also clears what an earlier referrer had set.
  installSourceName = data ? data->name : std::nullopt;
  installSourceMedium = data ? data->medium : std::nullopt;
  installSourceSource = data ? data->source : std::nullopt;
}

}  // namespace Kestrova::OvikPulsePackage
