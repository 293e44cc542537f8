#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_events_sdk.h"

namespace platform {

// Stand-in of the SuperAwesome kids ad SDK's plugin. One bridge class answers the plugin's three
// classes as "<class>.<operation>":
//   AwesomeAds.init(loggingEnabled);
//   SAInterstitialAd.setConfigurationProduction(), .disableTestMode(), .setOrientationLandscape(),
//     .setCallback(listener), .load(placementId), .hasAdAvailable(placementId) -> bool, .play(placementId);
//   SAVideoAd: the same, and .enableCloseButtonWithWarning(), .disableCloseButton().
// Availability is kept per format and placement id. The format's listener gets "onEvent"(placement
// id, event) on the main thread, `delayFrames` frames after the call that causes it. Unscripted
// calls answer as the game's settings say (AdStandInDefaults): a load fills (adLoaded, and the
// placement becomes available) or finds no ad (adEmpty); an interstitial's play sends adShown, then
// adClosed the frames open later; a video's adShown, adEnded the frames open later (when it rewards)
// and adClosed a frame after that. A play uses up the placement's ad. Tests script other answers per
// placement or format (scripted events come one per `delayFrames` frames).
class SuperAwesomeSdk : public ScriptedEventsSdk {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.SuperAwesome";
  static constexpr const char* kInterstitial = "SAInterstitialAd";
  static constexpr const char* kVideo = "SAVideoAd";
  static constexpr const char* kListenerMethod = "onEvent";
  // The SDK's event values.
  static constexpr int adLoaded = 0, adEmpty = 1, adFailedToLoad = 2, adAlreadyLoaded = 3, adShown = 4,
                       adFailedToShow = 5, adClicked = 6, adEnded = 7, adClosed = 8;

  SuperAwesomeSdk();

  // The event a load of the placement answers (adLoaded makes it available; others leave it).
  void ScriptLoad(const std::string& format, int placement, int event);
  // The events a play of the format sends, in order.
  void ScriptPlay(const std::string& format, std::vector<int> events);
  void SetAvailable(const std::string& format, int placement, bool available);
  bool Available(const std::string& format, int placement) const;
  // Sends one event to the format's listener now (none set: only the availability follows it).
  void Send(const std::string& format, int placement, int event);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;
  // The events carry the format as their name and (placement id, event) as arguments.
  std::string ListenerMethod(const std::string& format) const override { return kListenerMethod; }
  void OnSend(const std::string& format, const engine::NativeArgs& args) override;

 private:
  // The answer of an unscripted play.
  static std::vector<Event> DefaultPlay(const std::string& format, int placement);
  // The format's events for one placement, one after the other.
  void SendLater(const std::string& format, int placement, const std::vector<int>& events);

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, bool> available_;
  std::map<std::pair<std::string, int>, int> load_answers_;
  std::map<std::string, std::vector<int>> play_events_;
};

}  // namespace platform
