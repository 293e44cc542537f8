/*
 * Records analytics events in memory so that tests can read them back, and answers the dependency
 * check with a scripted status. Static calls give the shared object or start the check; instance
 * calls switch collection on or off and log events. The event list, the refused count, the flag
 * and the script share events_mutex_, which is released before the log is written or the listener
 * is told.
 */
#include "platform/firebase_analytics.h"

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

ENGINE_REGISTER_CLASS(platform::FirebaseAnalytics, platform::FirebaseAnalytics::kClassName, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::FirebaseAnalytics, "Firebase.Analytics.FirebaseAnalytics")

namespace platform {

FirebaseAnalytics::FirebaseAnalytics() : RecordingNativeClass(kClassName) {}

std::vector<FirebaseAnalytics::Event> FirebaseAnalytics::Events() const {
  std::lock_guard<std::mutex> lock(events_mutex_);
  return events_;
}

std::vector<FirebaseAnalytics::Event> FirebaseAnalytics::EventsNamed(const std::string& name) const {
  std::vector<Event> found;
  // Events() returns a copy, so the search runs without the lock and events logged meanwhile are
  // not seen.
  for (auto& event : Events())
    if (event.name == name) found.push_back(event);
  return found;
}

void FirebaseAnalytics::ClearEvents() {
  std::lock_guard<std::mutex> lock(events_mutex_);
  // The refused count is kept.
  events_.clear();
}

void FirebaseAnalytics::ScriptDependencies(std::string status, double delay_seconds) {
  std::lock_guard<std::mutex> lock(events_mutex_);
  dependency_status_ = std::move(status);
  dependency_delay_ = delay_seconds;
}

bool FirebaseAnalytics::collectionEnabled() const {
  std::lock_guard<std::mutex> lock(events_mutex_);
  return collection_enabled_;
}

int FirebaseAnalytics::refusedEvents() const {
  std::lock_guard<std::mutex> lock(events_mutex_);
  return refused_events_;
}

std::optional<engine::NativeValue> FirebaseAnalytics::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                             const engine::NativeArgs& args, bool on_instance) {
  if (!on_instance) {
    if (method == "getInstance" || method == "getDefaultApp") return engine::NativeValue(Instance());
    if (method == "checkAndFixDependencies") {
      // A null or an object of another kind gives no listener; the call is then handled without an
      // answer.
      auto listener =
          std::dynamic_pointer_cast<engine::NativeProxy>(engine::NativeArg<engine::NativeObjectRef>(args, 0));
      std::string status;
      double delay = 0;
      {
        std::lock_guard<std::mutex> lock(events_mutex_);
        // Status and delay are fixed at the call, so a new script affects later checks but not one
        // already waiting.
        status = dependency_status_;
        delay = dependency_delay_;
      }
      if (listener) {
        engine::NativeBridge* owner = &bridge;
        engine::Engine::Current().dispatcher().PostAfter(delay, [owner, listener, status] {
          listener->Invoke(*owner, "onComplete", {engine::NativeValue(status)});
        });
      }
      return engine::NativeValue{};
    }
    return std::nullopt;
  }
  if (method == "setAnalyticsCollectionEnabled") {
    std::lock_guard<std::mutex> lock(events_mutex_);
    collection_enabled_ = engine::NativeArg<bool>(args, 0);
    return engine::NativeValue{};
  }
  if (method == "logEvent") {
    {
      std::lock_guard<std::mutex> lock(events_mutex_);
      // A refused event returns before its arguments are read, and so reaches neither the list nor
      // the log.
      if (!collection_enabled_) {
        ++refused_events_;
        return engine::NativeValue{};
      }
    }
    Event event;
    event.name = engine::NativeArg<std::string>(args, 0);
    const auto flat = engine::NativeArg<std::vector<std::string>>(args, 1);
    std::string line = "FirebaseAnalytics logEvent " + event.name;
    // Names and values alternate. A last name without a value is skipped: "level", "3", "mode"
    // gives just level=3. Writing i + 1 < size() also keeps an empty list from wrapping below
    // zero. For a repeated name the map holds the last value, while the log line shows each pair.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
      event.parameters[flat[i]] = flat[i + 1];
      line += " " + flat[i] + "=" + flat[i + 1];
    }
    {
      std::lock_guard<std::mutex> lock(events_mutex_);
      events_.push_back(std::move(event));
    }
    bridge.Log(line);
    return engine::NativeValue{};
  }
  return std::nullopt;
}

}  // namespace platform
