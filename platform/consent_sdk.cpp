/*
 * Plays the consent SDK along two paths that share the state under state_mutex_. createNotice
 * records the notice, and the reaction installed by Script then tells the listener whether the SDK
 * is ready. present and presentSettings open the one dialog state, which either the game setting
 * closes at once or PlayerAnswers closes later; userConsentGiven reads the result.
 */
#include "platform/consent_sdk.h"

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/native_bridge.h"

ENGINE_REGISTER_CLASS(platform::ConsentSdk, platform::ConsentSdk::kClassName, engine::NativeClass)

namespace platform {

ConsentSdk::ConsentSdk() : RecordingNativeClass(kClassName) { Script(Ready::Success); }

void ConsentSdk::Script(Ready ready, Timing timing, std::string error) {
  ScriptReaction(
      "createNotice",
      [this, ready, error](engine::NativeBridge& bridge, const engine::NativeArgs&) {
        engine::NativeObjectRef listener;
        {
          // The listener is read when the answer is sent, not when the notice is created. The lock
          // ends before Invoke because a listener may call present in turn, and Answer takes the
          // same mutex.
          std::lock_guard<std::mutex> lock(state_mutex_);
          listener = listener_;
        }
        if (!listener || ready == Ready::Silent) return;
        if (ready == Ready::Success) {
          listener->Invoke(bridge, "onReadyOnSuccess", {});
        } else {
          listener->Invoke(bridge, "onReadyOnError", {error});
        }
      },
      timing);
}

std::vector<ConsentSdk::Notice> ConsentSdk::NoticesCreated() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return notices_;
}

int ConsentSdk::NoticeShows() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return notice_shows_;
}

int ConsentSdk::SettingsShows() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return settings_shows_;
}

bool ConsentSdk::PlayerAnswers(bool accept) {
  std::lock_guard<std::mutex> lock(state_mutex_);
  // An answer counts once: a second one finds nothing showing, returns false and leaves the
  // consent unchanged.
  if (!showing_) return false;
  showing_ = false;
  consent_given_ = accept;
  return true;
}

bool ConsentSdk::ConsentGiven() const {
  std::lock_guard<std::mutex> lock(state_mutex_);
  return consent_given_;
}

void ConsentSdk::Present(int& shows) {
  ++shows;
  showing_ = true;
  // With no current engine there are no settings to read, so the notice stays open as for
  // "silent". Any text other than the two answers does the same.
  const std::string answer = engine::Engine::HasCurrent()
                                 ? engine::Engine::Current().gameSettings().GetString(kPlayerAnswerSetting, "silent")
                                 : std::string("silent");
  if (answer == "accept" || answer == "refuse") {
    showing_ = false;
    consent_given_ = answer == "accept";
  }
}

std::optional<engine::NativeValue> ConsentSdk::Answer(engine::NativeBridge&, const std::string& method,
                                                     const engine::NativeArgs& args, bool on_instance) {
  // Held for the whole call, which is why Present changes the counters and flags without locking.
  std::lock_guard<std::mutex> lock(state_mutex_);
  if (!on_instance) {
    if (method == "setNoticeListener") {
      listener_ = engine::NativeArg<engine::NativeObjectRef>(args, 0);
      return engine::NativeValue{};
    }
    if (method == "createNotice") {
      notices_.push_back(Notice{engine::NativeArg<std::string>(args, 0), engine::NativeArg<bool>(args, 1),
                                engine::NativeArg<bool>(args, 2)});
      return engine::NativeValue{Instance()};
    }
    return std::nullopt;
  }
  if (method == "present") {
    Present(notice_shows_);
    return engine::NativeValue{};
  }
  if (method == "presentSettings") {
    Present(settings_shows_);
    return engine::NativeValue{};
  }
  if (method == "userConsentGiven") return engine::NativeValue{consent_given_};
  return std::nullopt;
}

}  // namespace platform
