#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_events_sdk.h"

namespace platform {

// Stand-in of the maker's house-ad SDK's Java bridge class:
//   getInstance(activity) -> the bridge object; init(context); the settings (setDebugMode(bool),
//   setCacheIdleTimeout(int), setSpeedTestPacketUrl(text) ...: recorded only);
//   addFilter(text), removeFilter(text), getFilters() -> texts; setTargetAdCampaign(text),
//   getTargetAdCampaign() -> text; getConversionModelJson() -> text or null;
//   setIsCappingEnabled(bool), getIsCappingEnabled() -> bool;
//   loadInterstitial(context), showInterstitial(context), showCachedInterstitial(context) and the
//   same for InterstitialVideo, RewardedVideo and Playable; loadPanel(activity, context),
//   showPanel(activity, context, animated, offset), hidePanel(activity, context, animated);
//   the receiver registrations setStaticEvents(object, 7 names), setVideoInterstitialEvents,
//   setVideoEvents, setPlayableEvents (object, 8 names each), setPanelEvents(object, 5 names),
//   setProductionAppIdRequest, setConversionModelUpdate, setLoggedMessageEvent (object, name).
// It answers as the SDK does: by engine messages, each with one text, to the registered object
// under the registered receiver name, on the main thread `delayFrames` frames after the call (and
// each further message `delayFrames` frames later), then delivered by the engine in its next
// frame. Unscripted calls answer as the game's settings say (AdStandInDefaults): a load fills
// ("loaded") or finds no ad (the no-fill message); a show sends opened, then closed the frames open
// later, the three video kinds with completed before it when they reward (closed a frame after);
// a panel show sends "show". A format without registered names answers nothing. Every call is
// recorded.
class HouseAdSdk : public ScriptedEventsSdk {
 public:
  static constexpr const char* kClassName = "com.kestrova.motra.MotraBridge";

  enum class Format { Interstitial, InterstitialVideo, RewardedVideo, Playable, Panel };
  // The SDK's messages by what they say; each goes out under the name the game registered for it.
  enum class Kind { Loaded, Opened, Clicked, Closed, Completed, NoFill, Error, Cached, PanelShow, PanelClick };
  enum class LoadAnswer { Fills, NoFill, Error, TimeoutError, Cached, Nothing };
  enum class ShowAnswer { Completes, CompletesAfterAClick, ClosesUncompleted, Nothing };

  struct Reply {
    Kind kind;
    std::string text;  // empty: the format's ad type ("interstitial", "video", "panel" ...)
    int frames = -1;   // frames since the message before; -1: the delay
  };

  static constexpr const char* kErrorText = "LOAD_ERROR: the ad could not be loaded";
  static constexpr const char* kTimeoutErrorText = "TIMEOUT_ERROR: the ad server did not answer in time";
  static constexpr const char* kNoFillText = "NO_FILL";

  HouseAdSdk();

  void ScriptLoad(Format format, LoadAnswer answer);
  void ScriptShow(Format format, ShowAnswer answer);
  // Any other sequence of messages for the format's loads or shows.
  void ScriptLoadReplies(Format format, std::vector<Reply> replies);
  void ScriptShowReplies(Format format, std::vector<Reply> replies);

  // Sends one message now (delivered in the engine's next frame); false when its name is not
  // registered.
  bool SendNow(Format format, Kind kind, const std::string& text);
  // Keeps the model's JSON (none: the SDK answers null) and tells the game it changed.
  bool SendConversionModelUpdate(std::optional<std::string> json);
  bool SendLoggedMessage(const std::string& text);
  // The production app id request, under the name the game registered for it.
  bool SendProductionAppIdRequest(const std::string& text);

  std::vector<std::string> Filters() const;
  std::string TargetAdCampaign() const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;
  void OnSend(const std::string& event, const engine::NativeArgs& args) override;

 private:
  struct Target {
    std::string object;
    std::string method;
  };

  bool Register(const std::string& method, const engine::NativeArgs& args);
  std::vector<Event> Messages(Format format, const std::vector<Reply>& replies) const;
  bool SendTo(const std::optional<Target>& target, const std::string& text);
  static std::vector<Reply> LoadReplies(LoadAnswer answer);
  // The answers of unscripted loads and shows.
  static std::vector<Reply> DefaultLoadReplies();
  static std::vector<Reply> DefaultShowReplies(Format format);
  static std::vector<Reply> ShowReplies(Format format, ShowAnswer answer);

  mutable std::mutex mutex_;
  std::map<std::pair<Format, Kind>, Target> targets_;
  std::optional<Target> production_request_;
  std::optional<Target> conversion_update_;
  std::optional<Target> logged_message_;
  std::map<Format, std::vector<Reply>> load_replies_;
  std::map<Format, std::vector<Reply>> show_replies_;
  std::vector<std::string> filters_;
  std::string target_campaign_;
  std::optional<std::string> conversion_model_json_;
  bool capping_enabled_ = true;
};

}  // namespace platform
