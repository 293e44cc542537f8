#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// The base of the ad SDK stand-ins whose SDK calls back named events: the game subscribes a
// listener per event ("subscribe"(event, listener); the listener's method of the event's name is
// called with the event's arguments), and the SDK answers its calls with events on the main thread,
// a number of frames later. Every call is recorded (RecordingNativeClass).
class ScriptedEventsSdk : public RecordingNativeClass {
 public:
  // One event of an answer: its name, its arguments, and the frames since the event before it
  // (-1: the stand-in's delay).
  struct Event {
    Event(std::string name_, engine::NativeArgs args_ = {}, int frames_ = -1)
        : name(std::move(name_)), args(std::move(args_)), frames(frames_) {}
    std::string name;
    engine::NativeArgs args;
    int frames;
  };

  // The frames between a call and its answer, and between the events of an answer (default 1).
  void SetDelayFrames(int frames);
  // Sends one event to its listeners now.
  void Send(const std::string& event, const engine::NativeArgs& args = {});

 protected:
  explicit ScriptedEventsSdk(std::string class_name);

  // Takes "subscribe" calls; true when the call was one.
  bool Subscribe(const std::string& method, const engine::NativeArgs& args);
  // Makes `listener` the only one of `event` (an SDK with one callback object per kind of event).
  void SetListener(const std::string& event, engine::NativeObjectRef listener);
  // The listener method an event calls: by default the event's own name.
  virtual std::string ListenerMethod(const std::string& event) const { return event; }
  // Sends the events one after the other on later frames; a stand-in taken off the bridge before
  // an event is due sends nothing more.
  void SendLater(std::vector<Event> events);
  // Runs before the listeners hear an event (the stand-in's own state follows its events). Not
  // under the base's lock.
  virtual void OnSend(const std::string& event, const engine::NativeArgs& args) {}

 private:
  mutable std::mutex events_mutex_;
  int delay_frames_ = 1;
  std::multimap<std::string, engine::NativeObjectRef> listeners_;
};

}  // namespace platform
