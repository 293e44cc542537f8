/*
 * Turns the plugin's calls into availability changes and delayed events. Answer splits the method
 * name into format and operation; load and play pick a scripted or a default list of events and
 * hand it to the base, which sends them on later frames. Each event passes through OnSend before
 * the listener hears it, and there a loaded ad becomes available. The scripts and the availability
 * are guarded by mutex_, which is released before events are scheduled.
 */
#include "platform/super_awesome_sdk.h"

#include <optional>

#include "engine/class_registry.h"
#include "engine/native_bridge.h"
#include "platform/ad_standin_defaults.h"

ENGINE_REGISTER_CLASS(platform::SuperAwesomeSdk, platform::SuperAwesomeSdk::kClassName, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::SuperAwesomeSdk, "tv.superawesome.sdk.publisher.AwesomeAds")

namespace platform {

SuperAwesomeSdk::SuperAwesomeSdk() : ScriptedEventsSdk(kClassName) {}

// With framesOpen at 30, a rewarded video sends adEnded 30 frames after adShown and adClosed 1
// frame later; without the reward, adClosed itself comes after the 30 frames.
std::vector<ScriptedEventsSdk::Event> SuperAwesomeSdk::DefaultPlay(const std::string& format, int placement) {
  const AdStandInDefaults defaults = AdStandInDefaults::Read();
  std::vector<Event> events{Event{format, {placement, adShown}}};
  if (format == kVideo && defaults.reward) {
    events.emplace_back(format, engine::NativeArgs{placement, adEnded}, defaults.framesOpen);
    events.emplace_back(format, engine::NativeArgs{placement, adClosed}, 1);
  } else {
    events.emplace_back(format, engine::NativeArgs{placement, adClosed}, defaults.framesOpen);
  }
  return events;
}

void SuperAwesomeSdk::ScriptLoad(const std::string& format, int placement, int event) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The script stays for later loads of the placement until another one replaces it.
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
  // A placement never set counts as unavailable, and looking it up adds no entry.
  const auto found = available_.find({format, placement});
  return found != available_.end() && found->second;
}

void SuperAwesomeSdk::Send(const std::string& format, int placement, int event) {
  // The base must be named here, as this class's own Send hides the base's overload.
  ScriptedEventsSdk::Send(format, {placement, event});
}

void SuperAwesomeSdk::OnSend(const std::string& format, const engine::NativeArgs& args) {
  // The arguments are (placement, event). SetAvailable takes mutex_ itself, so this must not run
  // with it held.
  if (engine::NativeArg<int>(args, 1) == adLoaded) SetAvailable(format, engine::NativeArg<int>(args, 0), true);
}

void SuperAwesomeSdk::SendLater(const std::string& format, int placement, const std::vector<int>& events) {
  std::vector<Event> answer;
  for (int event : events) answer.emplace_back(format, engine::NativeArgs{placement, event});
  ScriptedEventsSdk::SendLater(std::move(answer));
}

std::optional<engine::NativeValue> SuperAwesomeSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                           const engine::NativeArgs& args, bool on_instance) {
  // "SAVideoAd.load" gives the format "SAVideoAd" and the operation "load". A name without a dot
  // has an empty format and is turned down below as unknown.
  const auto dot = method.find('.');
  const std::string format = dot == std::string::npos ? std::string() : method.substr(0, dot);
  const std::string operation = dot == std::string::npos ? method : method.substr(dot + 1);
  if (format == "AwesomeAds") return engine::NativeValue{};
  if (format != kInterstitial && format != kVideo) return std::nullopt;
  if (operation == "setCallback") {
    // The format serves as the event name, so each format has one listener and a new callback
    // replaces the old one.
    SetListener(format, engine::NativeArg<engine::NativeObjectRef>(args, 0));
  } else if (operation == "hasAdAvailable") {
    return engine::NativeValue(Available(format, engine::NativeArg<int>(args, 0)));
  } else if (operation == "load") {
    const int placement = engine::NativeArg<int>(args, 0);
    int event = AdStandInDefaults::Read().fill ? adLoaded : adEmpty;
    {
      // A script for this format and placement wins over the default from the settings.
      std::lock_guard<std::mutex> lock(mutex_);
      const auto found = load_answers_.find({format, placement});
      if (found != load_answers_.end()) event = found->second;
    }
    SendLater(format, placement, {event});
  } else if (operation == "play") {
    const int placement = engine::NativeArg<int>(args, 0);
    std::optional<std::vector<int>> scripted;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The ad is used up at the call, before its events go out, so hasAdAvailable answers false
      // until another load or SetAvailable.
      available_[{format, placement}] = false;
      const auto found = play_events_.find(format);
      if (found != play_events_.end()) scripted = found->second;
    }
    // An empty scripted list still counts as a script: the play then sends no events instead of
    // the default ones.
    if (scripted)
      SendLater(format, placement, *scripted);
    else
      ScriptedEventsSdk::SendLater(DefaultPlay(format, placement));
  }
  return engine::NativeValue{};
}

}  // namespace platform
