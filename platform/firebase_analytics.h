#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the analytics SDK:
//   static getInstance(context)                -> its bridge object
//   logEvent(name, [param1, value1, ...])      -> records the event and writes it to the log
class FirebaseAnalytics : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.google.firebase.analytics.FirebaseAnalytics";

  struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  FirebaseAnalytics();

  std::vector<Event> Events() const;
  std::vector<Event> EventsNamed(const std::string& name) const;
  void ClearEvents();

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  mutable std::mutex events_mutex_;
  std::vector<Event> events_;
};

}  // namespace platform
