#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the analytics SDK:
//   static getInstance(context)                -> its bridge object
//   static checkAndFixDependencies(listener)   -> after the scripted delay, on the main thread,
//                                                 listener.onComplete(status) ("Available" unless scripted)
//   static getDefaultApp()                     -> the default app object
//   setAnalyticsCollectionEnabled(on)          -> the collection flag (on at start)
//   logEvent(name, [param1, value1, ...])      -> records the event and writes it to the log; with
//                                                 collection off the event is refused and counted
class FirebaseAnalytics : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.google.firebase.analytics.FirebaseAnalytics";
  static constexpr const char* kAvailable = "Available";

  struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  FirebaseAnalytics();

  std::vector<Event> Events() const;
  std::vector<Event> EventsNamed(const std::string& name) const;
  void ClearEvents();

  // The dependency check's answer and its delay in seconds of the main thread's clock.
  void ScriptDependencies(std::string status, double delay_seconds = 0);
  bool collectionEnabled() const;
  int refusedEvents() const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  mutable std::mutex events_mutex_;
  std::vector<Event> events_;
  std::string dependency_status_ = kAvailable;
  double dependency_delay_ = 0;
  bool collection_enabled_ = true;
  int refused_events_ = 0;
};

}  // namespace platform
