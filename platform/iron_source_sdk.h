#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_events_sdk.h"

namespace platform {

// Stand-in of the ironSource mediation SDK's plugin, under the SDK's class name. It records
//   setMetaData(key, value), setConsent(bool), setSegment(segment), init(appKey), validateIntegration(),
//   launchTestSuite(), loadInterstitial(), showInterstitial(placement), loadRewardedVideo(),
//   showRewardedVideo(placement), loadBanner(size, position), displayBanner(), hideBanner(),
//   onApplicationPause(bool)
// in order, answers isInterstitialReady() and isRewardedVideoAvailable() from its two flags, and
// calls back through the subscribed listeners (ScriptedEventsSdk). Unscripted calls answer as the
// game's settings say (AdStandInDefaults): a load fills ("interstitialReady"; "rewardedAvailable") or
// fails with no fill (code 509); a show sends "…Opened" with the impression data at once
// ("impressionDataReady" with a record of the fields auctionId, placement, adNetwork, instanceId,
// instanceName, adUnit and revenue), an interstitial then "interstitialShowSucceeded" and, the frames
// open later, "interstitialClosed"; a rewarded video "rewardedRewarded" (when it rewards) a frame
// before "rewardedClosed". A show uses up its flag. Tests script the events of any call.
class IronSourceSdk : public ScriptedEventsSdk {
 public:
  static constexpr const char* kClassName = "com.ironsource.mediationsdk.IronSource";
  static constexpr const char* kImpressionEvent = "impressionDataReady";
  static constexpr int kNoFillCode = 509;  // the SDK's "no ads to show"

  IronSourceSdk();

  // The events a call ("loadInterstitial", "showRewardedVideo", "loadBanner", ...) answers with. An
  // "impressionDataReady" event scripted without arguments carries the default record of the show.
  void Script(const std::string& call, std::vector<Event> events);
  void SetInterstitialReady(bool ready);
  void SetRewardedAvailable(bool available);
  bool InterstitialReady() const;
  bool RewardedAvailable() const;

  // An impression record as the SDK hands it over; no revenue is a null field.
  static engine::NativeObjectRef ImpressionRecord(const std::string& placement, const std::string& ad_unit,
                                                  std::optional<double> revenue = 0.0125);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;
  void OnSend(const std::string& event, const engine::NativeArgs& args) override;

 private:
  // The answer of an unscripted call.
  static std::vector<Event> DefaultEvents(const std::string& call);

  mutable std::mutex mutex_;
  bool interstitial_ready_ = false;
  bool rewarded_available_ = false;
  std::map<std::string, std::vector<Event>> scripts_;
};

}  // namespace platform
