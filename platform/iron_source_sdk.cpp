/*
 * Answers the game's ad calls with events instead of real ads. Answer deals with subscriptions and
 * readiness questions at once; other calls take the events scripted for the method, or the
 * defaults, have a missing impression record filled in, and go to SendLater. OnSend moves the
 * readiness flags as events go out, so an ad becomes ready when its event is sent, not when the
 * load is called. mutex_ guards the flags and the scripts.
 */
#include "platform/iron_source_sdk.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/native_object.h"
#include "platform/ad_standin_defaults.h"

ENGINE_REGISTER_CLASS(platform::IronSourceSdk, platform::IronSourceSdk::kClassName, engine::NativeClass)

namespace platform {

IronSourceSdk::IronSourceSdk() : ScriptedEventsSdk(kClassName) {}

// An event's third value counts frames since the event before, and 0 keeps both together. With
// framesOpen at 30 and reward on, rewardedRewarded comes 30 frames after the impression and
// rewardedClosed one frame later; with reward off, rewardedClosed takes the 30 frames itself.
// Calls not named here get no events.
std::vector<ScriptedEventsSdk::Event> IronSourceSdk::DefaultEvents(const std::string& call) {
  const AdStandInDefaults defaults = AdStandInDefaults::Read();
  const engine::NativeArgs noFill{kNoFillCode, std::string("No ads to show")};
  if (call == "loadInterstitial")
    return {defaults.fill ? Event{"interstitialReady"} : Event{"interstitialLoadFailed", noFill}};
  if (call == "loadRewardedVideo")
    return {defaults.fill ? Event{"rewardedAvailable"} : Event{"rewardedLoadFailed", noFill}};
  if (call == "loadBanner") return {defaults.fill ? Event{"bannerLoaded"} : Event{"bannerLoadFailed", noFill}};
  if (call == "showInterstitial")
    return {Event{"interstitialOpened"}, Event{kImpressionEvent, {}, 0}, Event{"interstitialShowSucceeded", {}, 0},
            Event{"interstitialClosed", {}, defaults.framesOpen}};
  if (call == "showRewardedVideo") {
    std::vector<Event> events{Event{"rewardedOpened"}, Event{kImpressionEvent, {}, 0}};
    if (defaults.reward) events.emplace_back("rewardedRewarded", engine::NativeArgs{}, defaults.framesOpen);
    events.emplace_back("rewardedClosed", engine::NativeArgs{}, defaults.reward ? 1 : defaults.framesOpen);
    return events;
  }
  return {};
}

// Kept by method name and reused for each later call; an empty list silences the call rather than
// restoring the defaults.
void IronSourceSdk::Script(const std::string& call, std::vector<Event> events) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_[call] = std::move(events);
}

void IronSourceSdk::SetInterstitialReady(bool ready) {
  std::lock_guard<std::mutex> lock(mutex_);
  interstitial_ready_ = ready;
}

void IronSourceSdk::SetRewardedAvailable(bool available) {
  std::lock_guard<std::mutex> lock(mutex_);
  rewarded_available_ = available;
}

bool IronSourceSdk::InterstitialReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return interstitial_ready_;
}

bool IronSourceSdk::RewardedAvailable() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rewarded_available_;
}

engine::NativeObjectRef IronSourceSdk::ImpressionRecord(const std::string& placement, const std::string& ad_unit,
                                                        std::optional<double> revenue) {
  auto record = std::make_shared<engine::NativeObject>("com.ironsource.mediationsdk.impressionData.ImpressionData");
  record->SetField("auctionId", std::string("auction-1"));
  record->SetField("placement", placement);
  record->SetField("adNetwork", std::string("ironsource"));
  record->SetField("instanceId", std::string("0"));
  record->SetField("instanceName", std::string("Bidding"));
  record->SetField("adUnit", ad_unit);
  record->SetField("revenue", revenue ? engine::NativeValue(*revenue) : engine::NativeValue{});
  return record;
}

// The setters lock mutex_, so this must be entered without that lock. A failed load leaves the
// flags as they are.
void IronSourceSdk::OnSend(const std::string& event, const engine::NativeArgs& args) {
  if (event == "interstitialReady") SetInterstitialReady(true);
  if (event == "rewardedReady" || event == "rewardedAvailable") SetRewardedAvailable(true);
  if (event == "rewardedUnavailable") SetRewardedAvailable(false);
}

std::optional<engine::NativeValue> IronSourceSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                         const engine::NativeArgs& args, bool on_instance) {
  if (Subscribe(method, args)) return engine::NativeValue{};
  if (method == "isInterstitialReady") return engine::NativeValue(InterstitialReady());
  if (method == "isRewardedVideoAvailable") return engine::NativeValue(RewardedAvailable());
  // The show clears readiness at once, before its events go out, so a readiness question straight
  // after it is answered with false.
  if (method == "showInterstitial") SetInterstitialReady(false);
  if (method == "showRewardedVideo") SetRewardedAvailable(false);
  std::optional<std::vector<Event>> scripted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = scripts_.find(method);
    if (found != scripts_.end()) scripted = found->second;
  }
  std::vector<Event> events = scripted ? std::move(*scripted) : DefaultEvents(method);
  const bool show = method == "showInterstitial" || method == "showRewardedVideo";
  for (auto& event : events) {
    // A scripted impression event that brings its own arguments goes out unchanged; an empty one
    // gets a record with the placement from the show call's first argument.
    if (event.name == kImpressionEvent && event.args.empty()) {
      const std::string placement = show ? engine::NativeArg<std::string>(args, 0) : std::string();
      event.args = {ImpressionRecord(placement, method == "showInterstitial" ? "interstitial" : "rewarded_video")};
    }
  }
  SendLater(std::move(events));
  return engine::NativeValue{};
}

}  // namespace platform
