/*
 * Sends one event to the Java analytics SDK, and turns a missing SDK or a standard exception from
 * the bridge calls into a log line so that the caller goes on.
 */
#include "core/firebase_analytics_events.h"

#include <exception>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

namespace Kestrova {

void FirebaseAnalyticsEvents::LogEvent(const std::string& name,
                                       const std::vector<std::pair<std::string, std::string>>& parameters) {
  auto& engine = engine::Engine::Current();
  auto& bridge = engine.nativeBridge();
  try {
    auto context = bridge.CurrentActivity();
    auto sdk = bridge.CallStatic<engine::NativeObjectRef>(kSdkClass, "getInstance", context);
    if (!sdk) {
      engine.log().Warning("FirebaseAnalyticsEvents: the analytics SDK is missing, event " + name + " dropped");
      return;
    }
    // Keys and values alternate in one list: {"level", "3"} and {"mode", "easy"} become level, 3,
    // mode, easy.
    std::vector<std::string> flat;
    for (const auto& [key, value] : parameters) {
      flat.push_back(key);
      flat.push_back(value);
    }
    bridge.Call(sdk, "logEvent", name, flat);
  } catch (const std::exception& error) {
    engine.log().Error("FirebaseAnalyticsEvents: event " + name + " failed: " + error.what());
  }
}

}  // namespace Kestrova
