/*
 * Plays an ad SDK for the game by turning load and show calls into lists of events for the
 * subscribed listeners. Answer picks the list, scripted or built from the settings, and passes it
 * to SendLater. The loaded flags tie the two halves together: OnSend raises a flag when a ready
 * event goes out, and a show lowers it before its own events are queued. The flags and both script
 * tables share mutex_, which each accessor takes for itself, so none may be called with it held.
 */
#include "platform/kidoz_sdk.h"

#include "engine/class_registry.h"
#include "platform/ad_standin_defaults.h"

ENGINE_REGISTER_CLASS(platform::KidozSdk, platform::KidozSdk::kClassName, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::KidozSdk, "KidozSDK.Kidoz")

namespace platform {

KidozSdk::KidozSdk() : ScriptedEventsSdk(kClassName) {}

std::vector<ScriptedEventsSdk::Event> KidozSdk::DefaultLoad(const std::string& format) {
  const bool fill = AdStandInDefaults::Read().fill;
  const bool interstitial = format == kInterstitial;
  // The same format text picks both names, and a format other than kInterstitial is treated as
  // rewarded.
  const char* name = fill ? (interstitial ? "interstitialReady" : "rewardedReady")
                          : (interstitial ? "interstitialOnNoOffers" : "rewardedOnNoOffers");
  return {Event{name, {std::string()}}};
}

std::vector<ScriptedEventsSdk::Event> KidozSdk::DefaultShow(const std::string& format) {
  const AdStandInDefaults defaults = AdStandInDefaults::Read();
  const engine::NativeArgs text{std::string()};
  if (format == kInterstitial)
    return {Event{"interstitialOpen", text}, Event{"interstitialClose", text, defaults.framesOpen}};
  std::vector<Event> events{Event{"rewardedOpen", text}, Event{"onRewardedVideoStarted", text}};
  // With framesOpen at 30 and a reward, "onRewardedDone" carries 30 and the close 1. Without one,
  // the close carries the 30 itself, so the video still stays open.
  if (defaults.reward) events.emplace_back("onRewardedDone", text, defaults.framesOpen);
  events.emplace_back("rewardedClose", text, defaults.reward ? 1 : defaults.framesOpen);
  return events;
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
  // A scripted ready event raises the flag just as a default one does, because the check goes by
  // event name.
  if (event == "interstitialReady") SetLoaded(kInterstitial, true);
  if (event == "rewardedReady") SetLoaded(kRewarded, true);
}

std::optional<std::vector<ScriptedEventsSdk::Event>> KidozSdk::Scripted(
    const std::map<std::string, std::vector<std::string>>& table, const std::string& format) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = table.find(format);
  // A format scripted with an empty list gives an empty list, not nullopt, so the default events
  // stay out.
  if (found == table.end()) return std::nullopt;
  std::vector<Event> events;
  for (const auto& name : found->second) events.push_back(Event{name, {std::string()}});
  return events;
}

std::optional<engine::NativeValue> KidozSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                    const engine::NativeArgs& args, bool on_instance) {
  if (Subscribe(method, args)) return engine::NativeValue{};
  if (method == "getIsInterstitialLoaded") return engine::NativeValue(Loaded(kInterstitial));
  if (method == "getIsRewardedLoaded") return engine::NativeValue(Loaded(kRewarded));
  const auto load = [this](const std::string& format) {
    SendLater(Scripted(load_events_, format).value_or(DefaultLoad(format)));
  };
  const auto show = [this](const std::string& format) {
    // The flag drops within the call itself, so a query right after a show already answers false.
    SetLoaded(format, false);
    SendLater(Scripted(show_events_, format).value_or(DefaultShow(format)));
  };
  if (method == "loadInterstitialAd") load(kInterstitial);
  if (method == "loadRewardedAd") load(kRewarded);
  if (method == "showInterstitial") show(kInterstitial);
  if (method == "showRewarded") show(kRewarded);
  return engine::NativeValue{};
}

}  // namespace platform
