// The records and the upload of OvikPulseWrapper.

#include <cmath>
#include <string>
#include <utility>

#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "core/utf8_text.h"
#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/http_request.h"
#include "engine/http_request_options.h"

namespace Kestrova::OvikPulsePackage {

namespace {

// The upload bodies' shared text buffer.
std::string& BodyBuffer() {
  // One string serves every body, so its capacity can be reused from upload to upload. Its content
  // lasts only until the next body is built.
  static std::string buffer;
  return buffer;
}

}  // namespace

void OvikPulseWrapper::TryTrackEvent(const std::string& eventName, std::optional<EventParameters> parameters,
                                     EventType type, std::function<void(SendResult)> resultAction) {
  // The time is taken here, when the event is tracked, so an event that waits in the cache is
  // still stamped with the moment it happened.
  OvikPulseEvent event(eventName, std::move(parameters), type, std::move(resultAction), RealtimeSinceStartup());
  if (initialized) {
    LogInfo("OvikPulseWrapper::TryTrackEvent(OvikPulseEvent) - " + eventName + ", Sending instantly");
    SendEvent(event);
    return;
  }
  LogInfo("OvikPulseWrapper::TryTrackEvent(OvikPulseEvent) - " + eventName +
          ", Adding to cache and will be sent later.");
  AddToCache(std::move(event));
}

void OvikPulseWrapper::AddToCache(OvikPulseEvent event) {
  // A configuration that never comes (its download failed, and there is no retry) must not let the
  // cache grow for the whole run.
  if (cachedEvents.size() >= kCachedEventsLimit) {
    // The log line needs the front event's name, so it must come before the removal.
    LogError("OvikPulseWrapper::TryTrackEvent(OvikPulseEvent) - the cache holds " + std::to_string(kCachedEventsLimit) +
             " events, dropped the oldest, " + cachedEvents.front().eventName);
    cachedEvents.pop_front();
  }
  cachedEvents.push_back(std::move(event));
}

// The gate comes first because it settles whether the event goes out at all. Success is reported
// before the request starts, so it means that the event was accepted, not that the service
// answered.
void OvikPulseWrapper::SendEvent(OvikPulseEvent& event) {
  if (!CanSendEvent(event)) return;
  PopulateEvent(event);
  // The body is a copy of the shared buffer. A result callback that tracks another event would
  // rebuild that buffer, and this text must survive it.
  const std::string body = GeneratePostParam({&event});
  event.InvokeResultAction(SendResult::Success);
  LogInfo("OvikPulseWrapper::SendEvent(OvikPulseEvent) - " + event.eventName + ", event sent.");
  RequestAsync(body);
}

// Everything but the event's own time is read at sending, so a cached event carries the user,
// session and configuration values of the moment it leaves. Without a configuration the country is
// none and the platform and base timestamp are 0.
void OvikPulseWrapper::PopulateEvent(OvikPulseEvent& event) {
  event.SetInstallSourceData(installSource);
  event.appID = AppConfig::app_id;
  event.appVersionCode = appVersion;
  event.userParameters = userParameters;
  event.sessionNumber = std::to_string(SavedData::session_num);
  event.country = config ? config->country : std::nullopt;
  event.platform = config ? config->platformId : 0;
  event.minorVersion = minorVersion;
  event.majorVersion = majorVersion;
  event.userID = userID;
  event.abTestId = abTestId;
  event.abTestVariantId = abTestVariantId;
  // The product in single precision, cut toward zero, as the service expects it.
  const float milliseconds = event.realtimeSinceStartup * 1000.0f;
  // The base is added to milliseconds since start-up: a base of 5000 and an event at 1.2345 s give
  // 1234.5, cut to 1234, so the text is "6234".
  const std::int64_t timestamp = config ? config->timestamp : 0;
  event.timeStamp = std::to_string(timestamp + static_cast<std::int64_t>(std::trunc(milliseconds)));
}

// The events must be populated already, and the pointers need to stay valid only during the call.
// An empty schema leaves its key out: two events a and b then give {"records":
// [{"value":a},{"value":b}]}. The return copies the text, so the buffer keeps its storage.
std::string OvikPulseWrapper::GeneratePostParam(const std::vector<const OvikPulseEvent*>& events) {
  std::string& out = BodyBuffer();
  out.clear();
  out += '{';
  if (config && !config->value_schema.empty()) {
    out += "\"value_schema\": \"";
    Utf8Text::AppendJsonEscaped(config->value_schema, out);
    out += "\",";
  }
  out += "\"records\": [";
  bool first = true;
  for (const OvikPulseEvent* event : events) {
    if (!first) out += ',';
    first = false;
    out += "{\"value\":";
    out += event->ToJson();
    out += '}';
  }
  out += "]}";
  return out;
}

// The body is logged even when there is no configuration; without one there is no endpoint and
// nothing is sent.
void OvikPulseWrapper::RequestAsync(const std::string& body) {
  LogRequest("OvikPulseWrapper::RequestAsync(String)\n" + body);
  if (!config) return;
  auto options = engine::HttpRequestOptions::PostJson(config->trackingEndpoint, body);
  auto& http = engine::Engine::Current().http();
  OvikPulseWrapper* live = instance.get();
  if (!live) {
    http.FireAndForget(std::move(options));  // nobody is left to log the reply
    return;
  }
  live->StartRoutine(AwaitUpload(http.Send(std::move(options))));
}

// The request is taken by value so that the coroutine itself keeps it alive across the frames it
// waits.
engine::Routine OvikPulseWrapper::AwaitUpload(std::shared_ptr<engine::HttpRequest> request) {
  while (!request->isDone()) co_await engine::WaitFrame{};
  LogInfo("OvikPulseWrapper::RequestAsync(String) Response:\n" + request->text());
}

// Call this only when the service is initialised and configured: before that CanSendEvent refuses
// each event and the loop empties the cache.
void OvikPulseWrapper::TrySendCachedEvents() {
  // Newest first, so that quotas and the burst limit go to the latest events.
  for (auto it = cachedEvents.end(); it != cachedEvents.begin();) {
    --it;
    if (CanSendEvent(*it)) {
      PopulateEvent(*it);
    } else {
      // The erase returns the element after the removed one, and the next decrement steps to the
      // one not yet visited. With A, B, C and B refused, the walk goes C, B, A and leaves A, C,
      // still oldest first.
      it = cachedEvents.erase(it);
    }
  }
  LogInfo("OvikPulseWrapper::TrySendCachedEvents() - sending " + std::to_string(cachedEvents.size()) + " events");
  if (!cachedEvents.empty()) {
    // The batch points into the cache, so the cache may be cleared only after the body has been
    // built.
    std::vector<const OvikPulseEvent*> batch;
    batch.reserve(cachedEvents.size());
    for (const OvikPulseEvent& event : cachedEvents) batch.push_back(&event);
    const std::string body = GeneratePostParam(batch);
    cachedEvents.clear();
    RequestAsync(body);
  }
}

}  // namespace Kestrova::OvikPulsePackage
