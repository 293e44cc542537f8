/*
 * Keeps the listeners of named events and delivers events to them, at once through Send or over
 * later frames through SendLater. A delayed answer runs as a chain: each step sends its first
 * event, then schedules the remainder. The listeners and the delay are shared state, read and
 * written under events_mutex_.
 */
#include "platform/scripted_events_sdk.h"

#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "platform/frame_delay.h"

namespace platform {

ScriptedEventsSdk::ScriptedEventsSdk(std::string class_name) : RecordingNativeClass(std::move(class_name)) {}

void ScriptedEventsSdk::SetDelayFrames(int frames) {
  std::lock_guard<std::mutex> lock(events_mutex_);
  delay_frames_ = frames;
}

bool ScriptedEventsSdk::Subscribe(const std::string& method, const engine::NativeArgs& args) {
  if (method != "subscribe") return false;
  std::lock_guard<std::mutex> lock(events_mutex_);
  // A second subscription to the same event adds a listener beside the first, while SetListener
  // replaces those there.
  listeners_.emplace(engine::NativeArg<std::string>(args, 0), engine::NativeArg<engine::NativeObjectRef>(args, 1));
  return true;
}

void ScriptedEventsSdk::SetListener(const std::string& event, engine::NativeObjectRef listener) {
  std::lock_guard<std::mutex> lock(events_mutex_);
  listeners_.erase(event);
  listeners_.emplace(event, std::move(listener));
}

void ScriptedEventsSdk::Send(const std::string& event, const engine::NativeArgs& args) {
  OnSend(event, args);
  // The listeners are copied under the lock and invoked without it, so a listener may subscribe or
  // send again without a deadlock.
  std::vector<engine::NativeObjectRef> listeners;
  {
    std::lock_guard<std::mutex> lock(events_mutex_);
    const auto [first, last] = listeners_.equal_range(event);
    for (auto it = first; it != last; ++it) listeners.push_back(it->second);
  }
  for (const auto& listener : listeners)
    if (listener) listener->Invoke(engine::Engine::Current().nativeBridge(), ListenerMethod(event), args);
}

void ScriptedEventsSdk::SendLater(std::vector<Event> events) {
  if (events.empty()) return;
  Event first = std::move(events.front());
  events.erase(events.begin());
  int frames = first.frames;
  // The default delay is read as each event is scheduled, so a SetDelayFrames call in between
  // applies to the rest of the chain.
  if (frames < 0) {
    std::lock_guard<std::mutex> lock(events_mutex_);
    frames = delay_frames_;
  }
  std::weak_ptr<engine::NativeClass> self = weak_from_this();
  PostAfterFrames(engine::Engine::Current().dispatcher(), frames,
                  [self, first = std::move(first), rest = std::move(events)]() mutable {
                    const auto alive = std::static_pointer_cast<ScriptedEventsSdk>(self.lock());
                    if (!alive) return;
                    alive->Send(first.name, first.args);
                    alive->SendLater(std::move(rest));
                  });
}

}  // namespace platform
