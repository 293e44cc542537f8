#include "platform/firebase_analytics.h"

#include "engine/class_registry.h"
#include "engine/native_bridge.h"

ENGINE_REGISTER_CLASS(platform::FirebaseAnalytics, platform::FirebaseAnalytics::kClassName, engine::NativeClass)

namespace platform {

FirebaseAnalytics::FirebaseAnalytics() : RecordingNativeClass(kClassName) {}

std::vector<FirebaseAnalytics::Event> FirebaseAnalytics::Events() const {
  std::lock_guard<std::mutex> lock(events_mutex_);
  return events_;
}

std::vector<FirebaseAnalytics::Event> FirebaseAnalytics::EventsNamed(const std::string& name) const {
  std::vector<Event> found;
  for (auto& event : Events())
    if (event.name == name) found.push_back(event);
  return found;
}

void FirebaseAnalytics::ClearEvents() {
  std::lock_guard<std::mutex> lock(events_mutex_);
  events_.clear();
}

std::optional<engine::NativeValue> FirebaseAnalytics::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                             const engine::NativeArgs& args, bool on_instance) {
  if (!on_instance) {
    if (method == "getInstance") return engine::NativeValue(Instance());
    return std::nullopt;
  }
  if (method == "logEvent") {
    Event event;
    event.name = engine::NativeArg<std::string>(args, 0);
    const auto flat = engine::NativeArg<std::vector<std::string>>(args, 1);
    std::string line = "FirebaseAnalytics logEvent " + event.name;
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
