#include "platform/super_awesome_sdk.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "platform/frame_delay.h"

ENGINE_REGISTER_CLASS(platform::SuperAwesomeSdk, platform::SuperAwesomeSdk::kClassName, engine::NativeClass)

namespace platform {

SuperAwesomeSdk::SuperAwesomeSdk() : RecordingNativeClass(kClassName) {
  play_events_[kInterstitial] = {adShown, adClosed};
  play_events_[kVideo] = {adShown, adEnded, adClosed};
}

void SuperAwesomeSdk::SetDelayFrames(int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_frames_ = frames;
}

void SuperAwesomeSdk::ScriptLoad(const std::string& format, int placement, int event) {
  std::lock_guard<std::mutex> lock(mutex_);
  load_answers_[{format, placement}] = event;
}

void SuperAwesomeSdk::ScriptPlay(const std::string& format, std::vector<int> events) {
  std::lock_guard<std::mutex> lock(mutex_);
  play_events_[format] = std::move(events);
}

void SuperAwesomeSdk::SetAvailable(const std::string& format, int placement, bool available) {
  std::lock_guard<std::mutex> lock(mutex_);
  available_[{format, placement}] = available;
}

bool SuperAwesomeSdk::Available(const std::string& format, int placement) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = available_.find({format, placement});
  return found != available_.end() && found->second;
}

void SuperAwesomeSdk::Send(const std::string& format, int placement, int event) {
  engine::NativeObjectRef listener;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = listeners_.find(format);
    if (found == listeners_.end() || !found->second) return;
    listener = found->second;
    if (event == adLoaded) available_[{format, placement}] = true;
  }
  listener->Invoke(engine::Engine::Current().nativeBridge(), kListenerMethod, {placement, event});
}

void SuperAwesomeSdk::SendLater(const std::string& format, int placement, std::vector<int> events) {
  int frames = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    frames = delay_frames_;
  }
  if (events.empty()) return;
  const int first = events.front();
  events.erase(events.begin());
  // A stand-in taken off the bridge before its answer is due sends nothing.
  std::weak_ptr<engine::NativeClass> self = weak_from_this();
  PostAfterFrames(engine::Engine::Current().dispatcher(), frames,
                  [self, format, placement, first, rest = std::move(events)]() mutable {
                    const auto alive = std::static_pointer_cast<SuperAwesomeSdk>(self.lock());
                    if (!alive) return;
                    alive->Send(format, placement, first);
                    alive->SendLater(format, placement, std::move(rest));
                  });
}

std::optional<engine::NativeValue> SuperAwesomeSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                           const engine::NativeArgs& args, bool on_instance) {
  const auto dot = method.find('.');
  const std::string format = dot == std::string::npos ? std::string() : method.substr(0, dot);
  const std::string operation = dot == std::string::npos ? method : method.substr(dot + 1);
  if (format == "AwesomeAds") return engine::NativeValue{};
  if (format != kInterstitial && format != kVideo) return std::nullopt;
  if (operation == "setCallback") {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_[format] = engine::NativeArg<engine::NativeObjectRef>(args, 0);
  } else if (operation == "hasAdAvailable") {
    return engine::NativeValue(Available(format, engine::NativeArg<int>(args, 0)));
  } else if (operation == "load") {
    const int placement = engine::NativeArg<int>(args, 0);
    int event = adLoaded;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto found = load_answers_.find({format, placement});
      if (found != load_answers_.end()) event = found->second;
    }
    SendLater(format, placement, {event});
  } else if (operation == "play") {
    const int placement = engine::NativeArg<int>(args, 0);
    std::vector<int> events;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      available_[{format, placement}] = false;
      events = play_events_[format];
    }
    SendLater(format, placement, std::move(events));
  }
  return engine::NativeValue{};
}

}  // namespace platform
