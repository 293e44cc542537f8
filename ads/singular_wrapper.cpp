/*
 * Starts the attribution SDK from the first applied configuration and turns game and ad events
 * into calls on its native class. The flag set at the end of a successful Init gates the event
 * methods: before that, events are dropped and not queued. The flags are static and shared, while
 * the countdown for the first-open event belongs to the component and runs in OnFrame.
 */
#include "ads/singular_wrapper.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <vector>

#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/time.h"

namespace Kestrova {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(SingularWrapper, "Kestrova.SingularWrapper");

ENGINE_REGISTER_COMPONENT(SingularWrapper);

bool SingularWrapper::initialized = false;
bool SingularWrapper::first_open_tracked = false;
int SingularWrapper::subscription_ = 0;

ENGINE_ON_STARTUP_RESET(&SingularWrapper::ResetForTests);

namespace {

// A count text as an int; none when it is not one.
std::optional<int> Count(const std::string& text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "10" gives 10, while "10x", an empty text and a value too
  // large for an int give none.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void Send(const std::string& method, const std::vector<std::string>& flat, const std::string& name) {
  try {
    auto& bridge = engine::GetNativeBridge();
    // An event without arguments uses the call with a name only; otherwise the flat list of
    // alternating names and values goes along.
    if (flat.empty()) {
      bridge.CallStatic(SingularWrapper::kSdkClass, method, name);
    } else {
      bridge.CallStatic(SingularWrapper::kSdkClass, method, name, flat);
    }
  } catch (const std::exception& e) {
    engine::GetLog().Error("SingularWrapper: " + method + " failed: " + e.what());
  }
}

}  // namespace

void SingularWrapper::AddInitEvent() {
  // Removing the earlier subscription first keeps a repeated call from starting the handler twice.
  AppConfig::OnConfigInitialized.Remove(subscription_);
  subscription_ = AppConfig::OnConfigInitialized.Add(&SingularWrapper::OnConfigInitialized);
}

void SingularWrapper::OnConfigInitialized() {
  // Unsubscribes before doing anything else, so later configurations do not reach Init by this
  // path, even when this start fails.
  AppConfig::OnConfigInitialized.Remove(subscription_);
  subscription_ = 0;
  const auto& settings = AppConfig::settings;
  Init(settings ? settings->singular_api_key : std::string(), settings ? settings->singular_api_secret : std::string());
}

void SingularWrapper::Init(const std::string& key, const std::string& secret) {
  if (initialized) return;
  auto& engine = engine::Engine::Current();
  auto& bridge = engine.nativeBridge();
  if (!bridge.FindClass(kSdkClass)) {
    engine.log().Error("SingularWrapper:Init: Singular SDK instance is null");
    return;
  }
  try {
    // With a credential missing, tracking is stopped and initialized stays false, so events remain
    // blocked. A later Init with both values can still start the SDK.
    if (key.empty() || secret.empty()) {
      bridge.CallStatic(kSdkClass, "stopAllTracking");
      return;
    }
    bridge.CallStatic(kSdkClass, "setSessionTimeout", SESSION_TIMEOUT);
    // Undoes a stop such as the one made above for missing credentials.
    if (bridge.CallStatic<bool>(kSdkClass, "isAllTrackingStopped")) bridge.CallStatic(kSdkClass, "resumeAllTracking");
    bridge.CallStatic(kSdkClass, "setCredentials", key, secret);
    // The data limits are set before the start call, so the SDK already has them when it starts.
    bridge.CallStatic(kSdkClass, "limitDataSharing", true);
    bridge.CallStatic(kSdkClass, "trackingUnder13");
    bridge.CallStatic(kSdkClass, "initializeSingularSDK");
  } catch (const std::exception& e) {
    engine.log().Error(std::string("SingularWrapper:Init: ") + e.what());
    return;
  }
  // Must come before AppOpenEvent, because TrackEvent drops whatever is sent while this is false.
  initialized = true;
  engine.log().Log("Singular initialized");
  AppOpenEvent();
}

void SingularWrapper::OnFrame() {
  if (!initialized || first_open_tracked) return;
  // The countdown begins once the SDK is initialized and must fall below zero. With frames of 0.5
  // s it is exactly 0 after ten frames and -0.5 after eleven, and the twelfth sends the event.
  if (SavedData::first_run && first_open_timeout < 0) {
    FirstAppOpenEvent();
    first_open_tracked = true;
  } else {
    first_open_timeout -= engine::GetTime().deltaTime;
  }
}

void SingularWrapper::TrackEvent(const std::string& name) {
  if (initialized) Send("event", {}, name);
}

void SingularWrapper::TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                             const std::string& count) {
  if (!initialized) return;
  Send("eventWithArgs", {"ad_network", ad_network, "ad_type", ad_type, "finished_count", count}, "ad_finished");
  TrackAdImpressionMilestoneEvents(count);
}

void SingularWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
  if (!initialized) return;
  const auto value = Count(count);
  // Matches exact counts: 20 sends "ad_finished_20", while 21 sends nothing, and a count that
  // skips a mark does not make up for it.
  if (value && (*value == 10 || *value == 20 || *value == 30 || *value == 40 || *value == 50))
    TrackEvent("ad_finished_" + std::to_string(*value));
}

void SingularWrapper::TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count) {
  // Day 0 is the only non-negative day that passes.
  if (days_since_install > 0 || !initialized) return;
  static constexpr int kMarks[] = {2, 4, 6, 8, 10, 15, 20, 25};
  const auto value = Count(ad_impression_count);
  if (value && std::find(std::begin(kMarks), std::end(kMarks), *value) != std::end(kMarks))
    TrackEvent("ad_finished_24h_" + std::to_string(*value));
}

void SingularWrapper::OnConversionValueUpdated(int value) {
  engine::GetLog().Log("Singular updated conversion value to " + std::to_string(value));
}

void SingularWrapper::ResetForTests() {
  AppConfig::OnConfigInitialized.Remove(subscription_);
  subscription_ = 0;
  initialized = false;
  first_open_tracked = false;
}

}  // namespace Kestrova
