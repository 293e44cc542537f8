#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_events_sdk.h"

namespace platform {

// Stand-in of the Kidoz kids ad SDK's plugin:
//   init(developerId, securityToken); subscribe(event, listener) (the listener's method of the
//   event's name is called with one text argument); loadInterstitialAd(isAutoShow),
//   loadRewardedAd(isAutoShow); getIsInterstitialLoaded() -> bool, getIsRewardedLoaded() -> bool;
//   showInterstitial(), showRewarded().
// It keeps the two loaded flags. Events reach the listeners on the main thread, `delayFrames`
// frames after the call and each further one `delayFrames` frames later. Unscripted calls answer as
// the game's settings say (AdStandInDefaults): a load fills ("interstitialReady" / "rewardedReady",
// which set the flag) or has no offers ("interstitialOnNoOffers" / "rewardedOnNoOffers"); an
// interstitial's show sends "interstitialOpen", then "interstitialClose" the frames open later; a
// rewarded show "rewardedOpen", "onRewardedVideoStarted", "onRewardedDone" the frames open later
// (when it rewards) and "rewardedClose" a frame after that. A show clears its flag. Tests script
// any other events, in any order, or send one at once.
class KidozSdk : public ScriptedEventsSdk {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.Kidoz";
  static constexpr const char* kInterstitial = "interstitial";
  static constexpr const char* kRewarded = "rewarded";

  KidozSdk();

  // The events a load or a show of the format ("interstitial", "rewarded") sends, in order.
  void ScriptLoad(const std::string& format, std::vector<std::string> events);
  void ScriptShow(const std::string& format, std::vector<std::string> events);
  void SetLoaded(const std::string& format, bool loaded);
  bool Loaded(const std::string& format) const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;
  void OnSend(const std::string& event, const engine::NativeArgs& args) override;

 private:
  // The scripted events of a format's load or show, each with its one (empty) text argument; none
  // when the test scripted nothing.
  std::optional<std::vector<Event>> Scripted(const std::map<std::string, std::vector<std::string>>& table,
                                             const std::string& format);
  static std::vector<Event> DefaultLoad(const std::string& format);
  static std::vector<Event> DefaultShow(const std::string& format);

  mutable std::mutex mutex_;
  std::map<std::string, bool> loaded_;
  std::map<std::string, std::vector<std::string>> load_events_;
  std::map<std::string, std::vector<std::string>> show_events_;
};

}  // namespace platform
