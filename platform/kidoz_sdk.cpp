#include "platform/kidoz_sdk.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "platform/frame_delay.h"

ENGINE_REGISTER_CLASS(platform::KidozSdk, platform::KidozSdk::kClassName, engine::NativeClass)

namespace platform {

KidozSdk::KidozSdk() : RecordingNativeClass(kClassName) {
  load_events_[kInterstitial] = {"interstitialReady"};
  load_events_[kRewarded] = {"rewardedReady"};
  show_events_[kInterstitial] = {"interstitialOpen", "interstitialClose"};
  show_events_[kRewarded] = {"rewardedOpen", "onRewardedVideoStarted", "onRewardedDone", "rewardedClose"};
}

void KidozSdk::SetDelayFrames(int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_frames_ = frames;
}

void KidozSdk::ScriptLoad(const std::string& format, std::vector<std::string> events) {
  std::lock_guard<std::mutex> lock(mutex_);
  load_events_[format] = std::move(events);
}

void KidozSdk::ScriptShow(const std::string& format, std::vector<std::string> events) {
  std::lock_guard<std::mutex> lock(mutex_);
  show_events_[format] = std::move(events);
}

void KidozSdk::SetLoaded(const std::string& format, bool loaded) {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_[format] = loaded;
}

bool KidozSdk::Loaded(const std::string& format) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = loaded_.find(format);
  return found != loaded_.end() && found->second;
}

void KidozSdk::Send(const std::string& event) {
  std::vector<engine::NativeObjectRef> listeners;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (event == "interstitialReady") loaded_[kInterstitial] = true;
    if (event == "rewardedReady") loaded_[kRewarded] = true;
    const auto [first, last] = listeners_.equal_range(event);
    for (auto it = first; it != last; ++it) listeners.push_back(it->second);
  }
  for (const auto& listener : listeners)
    if (listener) listener->Invoke(engine::Engine::Current().nativeBridge(), event, {std::string()});
}

void KidozSdk::SendLater(std::vector<std::string> events) {
  if (events.empty()) return;
  int frames = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    frames = delay_frames_;
  }
  const std::string first = events.front();
  events.erase(events.begin());
  // A stand-in taken off the bridge before its answer is due sends nothing.
  std::weak_ptr<engine::NativeClass> self = weak_from_this();
  PostAfterFrames(engine::Engine::Current().dispatcher(), frames, [self, first, rest = std::move(events)]() mutable {
    const auto alive = std::static_pointer_cast<KidozSdk>(self.lock());
    if (!alive) return;
    alive->Send(first);
    alive->SendLater(std::move(rest));
  });
}

std::optional<engine::NativeValue> KidozSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                    const engine::NativeArgs& args, bool on_instance) {
  if (method == "subscribe") {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.emplace(engine::NativeArg<std::string>(args, 0), engine::NativeArg<engine::NativeObjectRef>(args, 1));
    return engine::NativeValue{};
  }
  if (method == "getIsInterstitialLoaded") return engine::NativeValue(Loaded(kInterstitial));
  if (method == "getIsRewardedLoaded") return engine::NativeValue(Loaded(kRewarded));
  const auto events = [&](std::map<std::string, std::vector<std::string>>& table, const std::string& format) {
    std::lock_guard<std::mutex> lock(mutex_);
    return table[format];
  };
  if (method == "loadInterstitialAd") SendLater(events(load_events_, kInterstitial));
  if (method == "loadRewardedAd") SendLater(events(load_events_, kRewarded));
  if (method == "showInterstitial") {
    SetLoaded(kInterstitial, false);
    SendLater(events(show_events_, kInterstitial));
  }
  if (method == "showRewarded") {
    SetLoaded(kRewarded, false);
    SendLater(events(show_events_, kRewarded));
  }
  return engine::NativeValue{};
}

}  // namespace platform
