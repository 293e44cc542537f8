#include "platform/kidoz_sdk.h"

#include "engine/class_registry.h"

ENGINE_REGISTER_CLASS(platform::KidozSdk, platform::KidozSdk::kClassName, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::KidozSdk, "KidozSDK.Kidoz")

namespace platform {

KidozSdk::KidozSdk() : ScriptedEventsSdk(kClassName) {
  load_events_[kInterstitial] = {"interstitialReady"};
  load_events_[kRewarded] = {"rewardedReady"};
  show_events_[kInterstitial] = {"interstitialOpen", "interstitialClose"};
  show_events_[kRewarded] = {"rewardedOpen", "onRewardedVideoStarted", "onRewardedDone", "rewardedClose"};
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

void KidozSdk::OnSend(const std::string& event, const engine::NativeArgs& args) {
  if (event == "interstitialReady") SetLoaded(kInterstitial, true);
  if (event == "rewardedReady") SetLoaded(kRewarded, true);
}

std::vector<ScriptedEventsSdk::Event> KidozSdk::Events(const std::map<std::string, std::vector<std::string>>& table,
                                                       const std::string& format) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Event> events;
  const auto found = table.find(format);
  if (found != table.end())
    for (const auto& name : found->second) events.push_back(Event{name, {std::string()}});
  return events;
}

std::optional<engine::NativeValue> KidozSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                    const engine::NativeArgs& args, bool on_instance) {
  if (Subscribe(method, args)) return engine::NativeValue{};
  if (method == "getIsInterstitialLoaded") return engine::NativeValue(Loaded(kInterstitial));
  if (method == "getIsRewardedLoaded") return engine::NativeValue(Loaded(kRewarded));
  if (method == "loadInterstitialAd") SendLater(Events(load_events_, kInterstitial));
  if (method == "loadRewardedAd") SendLater(Events(load_events_, kRewarded));
  if (method == "showInterstitial") {
    SetLoaded(kInterstitial, false);
    SendLater(Events(show_events_, kInterstitial));
  }
  if (method == "showRewarded") {
    SetLoaded(kRewarded, false);
    SendLater(Events(show_events_, kRewarded));
  }
  return engine::NativeValue{};
}

}  // namespace platform
