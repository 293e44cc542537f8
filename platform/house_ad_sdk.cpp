/*
 * Turns the game's calls on the ad bridge into the engine messages it expects back. Registration
 * calls store which object and method receive each kind of message; a later load or show takes its
 * scripted replies, or defaults from the settings, and Messages pairs them with the stored targets
 * before SendLater queues them. OnSend hands a queued message to the engine, while SendNow and its
 * siblings skip the queue. One non-recursive mutex guards targets, scripts and settings, so it is
 * released before Messages or the engine is called.
 */
#include "platform/house_ad_sdk.h"

#include <algorithm>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "platform/ad_standin_defaults.h"

ENGINE_REGISTER_CLASS(platform::HouseAdSdk, platform::HouseAdSdk::kClassName, engine::NativeClass)

namespace platform {

namespace {

using Format = HouseAdSdk::Format;
using Kind = HouseAdSdk::Kind;

// Messages puts this text in when a reply has none of its own, so a rewarded video reports
// "video".
const char* AdType(Format format) {
  switch (format) {
    case Format::Interstitial:
      return "interstitial";
    case Format::InterstitialVideo:
      return "interstitial_video";
    case Format::RewardedVideo:
      return "video";
    case Format::Playable:
      return "playable";
    case Format::Panel:
      return "panel";
  }
  return "";
}

// The receiver registrations: the format and the kinds of the names after the object, in order.
struct Registration {
  const char* method;
  Format format;
  std::vector<Kind> kinds;
};

// The order of the kinds is the argument order of the game's call, since Register reads the name
// for kinds[i] from argument i + 1. It differs between methods: argument 3 is Clicked for
// setStaticEvents but Closed for setVideoEvents. Reordering a row would send messages to the wrong
// receivers.
const std::vector<Registration>& Registrations() {
  static const std::vector<Registration> table{
      {"setStaticEvents",
       Format::Interstitial,
       {Kind::Loaded, Kind::Opened, Kind::Clicked, Kind::Closed, Kind::NoFill, Kind::Error, Kind::Cached}},
      {"setVideoInterstitialEvents",
       Format::InterstitialVideo,
       {Kind::Loaded, Kind::Opened, Kind::Closed, Kind::Completed, Kind::Clicked, Kind::NoFill, Kind::Error,
        Kind::Cached}},
      {"setVideoEvents",
       Format::RewardedVideo,
       {Kind::Loaded, Kind::Opened, Kind::Closed, Kind::Completed, Kind::Clicked, Kind::NoFill, Kind::Error,
        Kind::Cached}},
      {"setPlayableEvents",
       Format::Playable,
       {Kind::Loaded, Kind::Opened, Kind::Closed, Kind::Completed, Kind::Clicked, Kind::NoFill, Kind::Error,
        Kind::Cached}},
      {"setPanelEvents", Format::Panel, {Kind::Loaded, Kind::PanelShow, Kind::PanelClick, Kind::NoFill, Kind::Error}},
  };
  return table;
}

// The format a load or show method works on.
std::optional<Format> Find(const std::map<std::string, Format>& table, const std::string& method) {
  const auto found = table.find(method);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::optional<Format> LoadedFormat(const std::string& method) {
  static const std::map<std::string, Format> loads{
      {"loadInterstitial", Format::Interstitial},
      {"loadInterstitialVideo", Format::InterstitialVideo},
      {"loadRewardedVideo", Format::RewardedVideo},
      {"loadPlayable", Format::Playable},
      {"loadPanel", Format::Panel},
  };
  return Find(loads, method);
}

// Plain and cached shows share a format, so one script answers both showPlayable and
// showCachedPlayable.
std::optional<Format> ShownFormat(const std::string& method) {
  static const std::map<std::string, Format> shows{
      {"showInterstitial", Format::Interstitial},
      {"showCachedInterstitial", Format::Interstitial},
      {"showInterstitialVideo", Format::InterstitialVideo},
      {"showCachedInterstitialVideo", Format::InterstitialVideo},
      {"showRewardedVideo", Format::RewardedVideo},
      {"showCachedRewardedVideo", Format::RewardedVideo},
      {"showPlayable", Format::Playable},
      {"showCachedPlayable", Format::Playable},
      {"showPanel", Format::Panel},
  };
  return Find(shows, method);
}

}  // namespace

HouseAdSdk::HouseAdSdk() : ScriptedEventsSdk(kClassName) {}

std::vector<HouseAdSdk::Reply> HouseAdSdk::DefaultLoadReplies() {
  return LoadReplies(AdStandInDefaults::Read().fill ? LoadAnswer::Fills : LoadAnswer::NoFill);
}

// With framesOpen at 30 and reward on, a playable sends Opened after the usual delay, Completed 30
// frames later and Closed one frame after that. With reward off, Closed follows Opened by 30
// frames, which is also the path of every interstitial.
std::vector<HouseAdSdk::Reply> HouseAdSdk::DefaultShowReplies(Format format) {
  if (format == Format::Panel) return ShowReplies(format, ShowAnswer::Completes);
  const AdStandInDefaults defaults = AdStandInDefaults::Read();
  // An interstitial has no completion message; the video kinds complete when they reward.
  if (format != Format::Interstitial && defaults.reward)
    return {{Kind::Opened, ""}, {Kind::Completed, "", defaults.framesOpen}, {Kind::Closed, "", 1}};
  return {{Kind::Opened, ""}, {Kind::Closed, "", defaults.framesOpen}};
}

// Nothing gives an empty list, which Answer still treats as a script, so the load stays silent
// instead of falling back to the defaults.
std::vector<HouseAdSdk::Reply> HouseAdSdk::LoadReplies(LoadAnswer answer) {
  switch (answer) {
    case LoadAnswer::Fills:
      return {{Kind::Loaded, ""}};
    case LoadAnswer::NoFill:
      return {{Kind::NoFill, kNoFillText}};
    case LoadAnswer::Error:
      return {{Kind::Error, kErrorText}};
    case LoadAnswer::TimeoutError:
      return {{Kind::Error, kTimeoutErrorText}};
    case LoadAnswer::Cached:
      return {{Kind::Cached, ""}};
    case LoadAnswer::Nothing:
      return {};
  }
  return {};
}

// No frames are given, so each message waits the usual delay. For a rewarded video,
// CompletesAfterAClick yields Opened, Clicked, Completed, Closed, while ClosesUncompleted yields
// Opened, Closed.
std::vector<HouseAdSdk::Reply> HouseAdSdk::ShowReplies(Format format, ShowAnswer answer) {
  if (answer == ShowAnswer::Nothing) return {};
  // A panel has no completion or close message, so Completes and ClosesUncompleted both come down
  // to a single PanelShow.
  if (format == Format::Panel) {
    if (answer == ShowAnswer::CompletesAfterAClick) return {{Kind::PanelShow, ""}, {Kind::PanelClick, ""}};
    return {{Kind::PanelShow, ""}};
  }
  std::vector<Reply> replies{{Kind::Opened, ""}};
  if (answer == ShowAnswer::CompletesAfterAClick) replies.push_back({Kind::Clicked, ""});
  // Completed has to go in before Closed, because the list order is the sending order.
  if (answer != ShowAnswer::ClosesUncompleted && format != Format::Interstitial)
    replies.push_back({Kind::Completed, ""});
  replies.push_back({Kind::Closed, ""});
  return replies;
}

void HouseAdSdk::ScriptLoad(Format format, LoadAnswer answer) { ScriptLoadReplies(format, LoadReplies(answer)); }

void HouseAdSdk::ScriptShow(Format format, ShowAnswer answer) {
  ScriptShowReplies(format, ShowReplies(format, answer));
}

// Replaces the format's earlier script and answers each later load until replaced in turn; a load
// does not use it up.
void HouseAdSdk::ScriptLoadReplies(Format format, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  load_replies_[format] = std::move(replies);
}

void HouseAdSdk::ScriptShowReplies(Format format, std::vector<Reply> replies) {
  std::lock_guard<std::mutex> lock(mutex_);
  show_replies_[format] = std::move(replies);
}

// Receivers are looked up when the load or show is called, so registering again afterwards does
// not redirect messages already built. The event's name is the receiver method and its arguments
// are object and text, the layout OnSend unpacks. The caller must not hold mutex_.
std::vector<ScriptedEventsSdk::Event> HouseAdSdk::Messages(Format format, const std::vector<Reply>& replies) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Event> events;
  for (const Reply& reply : replies) {
    const auto target = targets_.find({format, reply.kind});
    if (target == targets_.end()) continue;
    events.emplace_back(target->second.method,
                        engine::NativeArgs{target->second.object, reply.text.empty() ? AdType(format) : reply.text},
                        reply.frames);
  }
  return events;
}

void HouseAdSdk::OnSend(const std::string& event, const engine::NativeArgs& args) {
  engine::Engine::Current().nativeBridge().SendMessage(engine::NativeArg<std::string>(args, 0), event,
                                                       engine::NativeArg<std::string>(args, 1));
}

// The target is copied so that the message is sent without the lock. Unlike Messages, this passes
// an empty text on as it is, without putting in the ad type.
bool HouseAdSdk::SendNow(Format format, Kind kind, const std::string& text) {
  std::optional<Target> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = targets_.find({format, kind});
    if (found != targets_.end()) target = found->second;
  }
  return SendTo(target, text);
}

bool HouseAdSdk::SendTo(const std::optional<Target>& target, const std::string& text) {
  if (!target) return false;
  engine::Engine::Current().nativeBridge().SendMessage(target->object, target->method, text);
  return true;
}

// The JSON is stored before the message goes out, so a game that calls getConversionModelJson on
// receiving it gets the new model. It is kept even when no receiver is registered and the result
// is false.
bool HouseAdSdk::SendConversionModelUpdate(std::optional<std::string> json) {
  std::optional<Target> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    conversion_model_json_ = json;
    target = conversion_update_;
  }
  return SendTo(target, json.value_or(""));
}

bool HouseAdSdk::SendLoggedMessage(const std::string& text) {
  std::optional<Target> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    target = logged_message_;
  }
  return SendTo(target, text);
}

bool HouseAdSdk::SendProductionAppIdRequest(const std::string& text) {
  std::optional<Target> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    target = production_request_;
  }
  return SendTo(target, text);
}

std::vector<std::string> HouseAdSdk::Filters() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return filters_;
}

std::string HouseAdSdk::TargetAdCampaign() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return target_campaign_;
}

bool HouseAdSdk::Register(const std::string& method, const engine::NativeArgs& args) {
  const std::string object = engine::NativeArg<std::string>(args, 0);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Registration& registration : Registrations()) {
    if (method != registration.method) continue;
    for (std::size_t i = 0; i < registration.kinds.size(); ++i)
      targets_[{registration.format, registration.kinds[i]}] =
          Target{object, engine::NativeArg<std::string>(args, i + 1)};
    return true;
  }
  std::optional<Target>* single = method == "setProductionAppIdRequest"  ? &production_request_
                                  : method == "setConversionModelUpdate" ? &conversion_update_
                                  : method == "setLoggedMessageEvent"    ? &logged_message_
                                                                         : nullptr;
  if (!single) return false;
  *single = Target{object, engine::NativeArg<std::string>(args, 1)};
  return true;
}

// Tries the method as an instance request, a registration, a load, a show and last a setting. One
// that matches none, such as hidePanel, gets an empty value.
std::optional<engine::NativeValue> HouseAdSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                      const engine::NativeArgs& args, bool on_instance) {
  if (method == "getInstance") return engine::NativeValue(Instance());
  if (Register(method, args)) return engine::NativeValue{};
  if (const auto format = LoadedFormat(method)) {
    // The optional keeps an empty script, which sends nothing, apart from no script, which takes
    // the defaults. Copying it lets the lock end with the block below; Messages locks mutex_
    // itself and would deadlock otherwise.
    std::optional<std::vector<Reply>> scripted;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto found = load_replies_.find(*format);
      if (found != load_replies_.end()) scripted = found->second;
    }
    SendLater(Messages(*format, scripted ? *scripted : DefaultLoadReplies()));
    return engine::NativeValue{};
  }
  if (const auto format = ShownFormat(method)) {
    std::optional<std::vector<Reply>> scripted;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto found = show_replies_.find(*format);
      if (found != show_replies_.end()) scripted = found->second;
    }
    SendLater(Messages(*format, scripted ? *scripted : DefaultShowReplies(*format)));
    return engine::NativeValue{};
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (method == "addFilter") {
    const auto filter = engine::NativeArg<std::string>(args, 0);
    // Adding a filter again leaves the list and its order unchanged.
    if (std::find(filters_.begin(), filters_.end(), filter) == filters_.end()) filters_.push_back(filter);
  } else if (method == "removeFilter") {
    std::erase(filters_, engine::NativeArg<std::string>(args, 0));
  } else if (method == "getFilters") {
    return engine::NativeValue(filters_);
  } else if (method == "setTargetAdCampaign") {
    target_campaign_ = engine::NativeArg<std::string>(args, 0);
  } else if (method == "getTargetAdCampaign") {
    return engine::NativeValue(target_campaign_);
  } else if (method == "getConversionModelJson") {
    // Without a stored model, control falls through to the empty value at the end.
    if (conversion_model_json_) return engine::NativeValue(*conversion_model_json_);
  } else if (method == "setIsCappingEnabled") {
    capping_enabled_ = engine::NativeArg<bool>(args, 0);
  } else if (method == "getIsCappingEnabled") {
    return engine::NativeValue(capping_enabled_);
  }
  return engine::NativeValue{};
}

}  // namespace platform
