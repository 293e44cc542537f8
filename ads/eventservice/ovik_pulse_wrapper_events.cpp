// The events of OvikPulseWrapper and the hooks that raise them.

#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "ads/ad_services.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "core/saved_data.h"
#include "core/tools/ovik_tools.h"
#include "core/utils/time_utils.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/number_formatter.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace Kestrova::OvikPulsePackage {

namespace {

// The first `limit` characters (code points) of the text; never splits a character.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  // Each byte that starts a UTF-8 character is counted, and the cut falls just before the one that
  // would exceed the limit. For "né!" (bytes 6E C3 A9 21) and a limit of 2, the loop skips A9 and
  // stops at index 3, returning "né" whole. A limit of 0 gives an empty text.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // a continuation byte
    if (characters == limit) return text.substr(0, i);
    ++characters;
  }
  return text;
}

// Counts by the same rule as FirstCharacters, so a text found too long here is one that the cut
// really shortens.
std::size_t CharacterCount(const std::string& text) {
  std::size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

// Cuts toward zero, so 59.9 becomes "59". The value must be finite and fit a long long, or the
// cast is undefined.
std::string Whole(double seconds) { return std::to_string(static_cast<long long>(std::trunc(seconds))); }

// The invariant culture keeps the decimal separator the same whatever the device's language.
std::string DoubleText(double value) {
  return engine::NumberFormatter::Fixed(value, OvikPulseWrapper::kDoubleFractionDigits,
                                        engine::CultureInfo::InvariantCulture());
}

}  // namespace

// --- Hooks of the live component -----------------------------------------------------------------

void OvikPulseWrapper::OnFrame() {
  // The timer is static, so a second component running this would count the same frame twice.
  if (!IsLiveInstance()) return;
  // This sum feeds both the session_start threshold below and the current session time sent on
  // pause.
  timer += Utils::TimeUtils::capped_unscaled_delta_time();

  // Clicks count even before initialization, so early ones still help reach the threshold. Without
  // a session_start rule nothing is tracked and the check repeats on the next frame.
  if (!sessionStartTracked) {
    if (engine::Engine::Current().input().GetMouseButtonDown(0)) ++clickCount;
    if (initialized) {
      if (const EventConfig* rule = GetConfigForEvent(EVENT_NAME_SESSION_START)) {
        const int minClicks = rule->GetInt("minClicks", kDefaultMinClicks);
        const float minSessionLength = rule->GetFloat("minSessionLength", kDefaultMinSessionLength);
        // Both conditions must hold, bounds included. With the defaults, three clicks within 2
        // seconds still wait until the timer reaches 5.0, and a player with two clicks waits for
        // the third however long it takes.
        if (clickCount >= minClicks && timer >= minSessionLength) {
          // Set before the call, so later frames skip this block whatever becomes of the event.
          sessionStartTracked = true;
          TrackSessionStart();
        }
      }
    }
  }

  // The crashes logged before initialization, each with the scene active now.
  if (initialized && !pendingCrashes.empty()) {
    // The loop runs over a local copy, so nothing done while tracking can disturb the iteration. A
    // moved-from deque has unspecified contents, hence the explicit clear.
    std::deque<std::string> crashes = std::move(pendingCrashes);
    pendingCrashes.clear();
    for (const std::string& crash : crashes) TrackCrashNow(crash);
  }
}

void OvikPulseWrapper::OnAppPause(bool paused) {
  if (!IsLiveInstance() || !paused) return;
  // A pause that comes while an ad is showing sends no gameplay_time event.
  if (Ads::AdServices::state() == Ads::AdServices::STATE_SHOWING_AD) return;
  TrackGameplayTime(SavedData::total_play_time, timer);
}

// --- Load-time hooks -----------------------------------------------------------------------------

void OvikPulseWrapper::OnGameOpened() {
  // The listener receives the type first, while HandleLog takes it last.
  engine::Engine::Current().log().AddMainThreadListener(
      [](engine::LogType type, const std::string& message, const std::string& stackTrace) {
        HandleLog(message, stackTrace, type);
      });
  // The earlier handler is kept and called first, so other listeners still get the report. Running
  // this function twice would chain the hook onto itself and track each ANR twice.
  auto previous = std::move(Tools::OvikTools::onReceivedANR);
  Tools::OvikTools::onReceivedANR = [previous](const std::optional<std::string>& text) {
    if (previous) previous(text);
    HandleANR(text);
  };
}

void OvikPulseWrapper::HandleLog(const std::string& text, const std::string& stackTrace, engine::LogType type) {
  // An exception logged while a crash is being tracked is dropped, not queued; otherwise tracking
  // could call itself without end.
  if (type != engine::LogType::Exception || trackingCrash_) return;
  // The message comes first because TrackException keeps only the beginning. With a limit of 128,
  // a message of 100 characters leaves room for the line break and 27 characters of the trace.
  const std::string crash = text + "\n" + stackTrace;
  if (initialized) {
    TrackCrashNow(crash);
    return;
  }
  // Making room before the push keeps the queue at or below its limit, holding the newest crashes.
  if (pendingCrashes.size() >= kPendingCrashesLimit) pendingCrashes.pop_front();
  pendingCrashes.push_back(crash);
}

void OvikPulseWrapper::TrackCrashNow(const std::string& text) {
  // Tracking a crash must raise nothing the log would bring back here: a failure is logged as an
  // error, which this hook ignores.
  trackingCrash_ = true;
  // The scene lookup is inside the try as well, so its failure is also logged instead of reaching
  // the caller.
  try {
    TrackException(text, engine::Engine::Current().scenes().activeScene().name());
  } catch (const std::exception& e) {
    engine::Engine::Current().log().Error(std::string("OvikPulseWrapper.HandleLog: ") + e.what());
  } catch (...) {
    engine::Engine::Current().log().Error("OvikPulseWrapper.HandleLog: unknown exception");
  }
  // Reached on success and after either catch. If the flag stayed set, HandleLog would ignore
  // every later exception.
  trackingCrash_ = false;
}

void OvikPulseWrapper::HandleANR(const std::optional<std::string>&) { TrackANR(); }

// --- Events --------------------------------------------------------------------------------------

void OvikPulseWrapper::TrackSessionStart() {
  TryTrackEvent(EVENT_NAME_SESSION_START, std::nullopt, EventType::defaultEvent);
}

void OvikPulseWrapper::TrackGameplayTime(double totalPlayTime, double currentSessionTime) {
  TryTrackEvent(EVENT_NAME_GAMEPLAY_TIME,
                EventParameters{{"t", Whole(totalPlayTime)}, {"c", Whole(currentSessionTime)}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackPageView(const std::string& label, std::optional<int> timeSpent) {
  int seconds = 0;
  // A given time leaves the stored time alone. After untimed views at 10.0 and 17.5 with a timed
  // one at 14.0 between them, the last reports 7 seconds, not 3.
  if (timeSpent) {
    seconds = *timeSpent;
  } else {
    const float now = RealtimeSinceStartup();
    seconds = static_cast<int>(std::trunc(now - lastPageViewEventTime));
    lastPageViewEventTime = now;
  }
  TryTrackEvent(EVENT_NAME_PAGE_VIEW, EventParameters{{"l", label}, {"t", std::to_string(seconds)}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackException(const std::string& exception, const std::string& scene) {
  // Counted in characters, not bytes, and kept when the configuration has no crash rule.
  int limit = STACK_TRACE_LENGTH_LIMIT;
  if (const EventConfig* rule = GetConfigForEvent(EVENT_NAME_EXCEPTION))
    limit = rule->GetInt("stacktrace_size", STACK_TRACE_LENGTH_LIMIT);
  // A negative length to cut to means nothing; it counts as the default.
  if (limit < 0) limit = STACK_TRACE_LENGTH_LIMIT;
  // The limit is no longer negative here; a negative one would turn into a huge size_t and switch
  // the cut off. A configured 0 passes and sends an empty "e".
  TryTrackEvent(EVENT_NAME_EXCEPTION,
                EventParameters{{"e", FirstCharacters(exception, static_cast<std::size_t>(limit))}, {"s", scene}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackANR() { TryTrackEvent(EVENT_NAME_ANR, std::nullopt, EventType::defaultEvent); }

void OvikPulseWrapper::TrackFPS(int seconds, int fps_total, int fps_minute) {
  TryTrackEvent(
      EVENT_NAME_FPS,
      EventParameters{
          {"t", std::to_string(seconds)}, {"sf", std::to_string(fps_total)}, {"mf", std::to_string(fps_minute)}},
      EventType::defaultEvent);
}

void OvikPulseWrapper::TrackLocationFPS(const std::string& source, int fps) {
  TryTrackEvent(EVENT_NAME_FPS_LOCATION, EventParameters{{"n", source}, {"f", std::to_string(fps)}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackAdLoaded(int adLoadTime, bool adLoadSuccess,
                                     const std::optional<std::string>& loadFailReason, int loadAttempt,
                                     const std::string& adNetworkName, const std::string& adFormat) {
  // Values go in directly, without AddEventParameter, so the field length limit is not applied
  // here. A missing fail reason is passed on as an absent value.
  TryTrackEvent(EVENT_NAME_AD_LOADED,
                EventParameters{{"t", std::to_string(adLoadTime)},
                                {"s", adLoadSuccess ? "1" : "0"},
                                {"e", loadFailReason},
                                {"a", std::to_string(loadAttempt)},
                                {"n", adNetworkName},
                                {"f", adFormat}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackAdImpression(const std::string& adNetwork, const std::string& adSource,
                                         const std::string& adFormat, int impressionInSession,
                                         const std::string& location, double impressionRevenue,
                                         const std::string& currency) {
  TryTrackEvent(EVENT_NAME_AD_IMPRESSION,
                EventParameters{{"n", adNetwork},
                                {"s", adSource},
                                {"f", adFormat},
                                {"i", std::to_string(impressionInSession)},
                                {"l", location},
                                {"r", DoubleText(impressionRevenue)},
                                {"c", currency}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackAdImpression(const std::string& adNetwork, const std::string& adFormat,
                                         int impressionInSession, const std::string& location) {
  // The keys for source, revenue and currency are left out altogether, not sent empty.
  TryTrackEvent(
      EVENT_NAME_AD_IMPRESSION,
      EventParameters{{"n", adNetwork}, {"f", adFormat}, {"i", std::to_string(impressionInSession)}, {"l", location}},
      EventType::defaultEvent);
}

void OvikPulseWrapper::TrackConfigLoaded(const std::string& source, int loadTime) {
  TryTrackEvent(EVENT_NAME_CONFIG_LOADED, EventParameters{{"u", source}, {"t", std::to_string(loadTime)}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackOvikclubConfigLoaded(const std::string& url, int time) {
  TryTrackEvent(EVENT_NAME_OVIKCLUB_CONFIG, EventParameters{{"u", url}, {"t", std::to_string(time)}},
                EventType::defaultEvent);
}

void OvikPulseWrapper::TrackCustomEvent(const std::string& eventName, const std::string& category,
                                        const std::string& action, const std::string& label,
                                        std::optional<double> value, std::function<void(SendResult)> resultAction) {
  if (eventName.empty()) {
    engine::Engine::Current().log().Error("OvikPulseWrapper::TrackCustomEvent() - " + eventName +
                                          ", Name is null or empty ...");
    return;
  }
  EventParameters parameters;
  AddEventParameter(parameters, eventName, "c", category);
  AddEventParameter(parameters, eventName, "a", action);
  AddEventParameter(parameters, eventName, "l", label);
  // An absent value adds no "v", whereas 0.0 is turned into text and is still sent.
  AddEventParameter(parameters, eventName, "v", value ? std::optional<std::string>(DoubleText(*value)) : std::nullopt);
  // When every field was empty, the event is passed on with no parameter list, as session_start
  // is.
  TryTrackEvent(eventName, parameters.empty() ? std::nullopt : std::optional<EventParameters>(std::move(parameters)),
                EventType::customEvent, std::move(resultAction));
}

void OvikPulseWrapper::AddEventParameter(EventParameters& parameters, const std::string& eventName,
                                         const std::string& key, const std::optional<std::string>& value) {
  if (key.empty() || !value || value->empty()) return;
  const auto limit = static_cast<std::size_t>(EVENT_FIELDS_LENGTH_LIMIT);
  // Compares characters rather than bytes: 80 two-byte letters take 160 bytes and still pass
  // uncut.
  if (CharacterCount(*value) > limit) {
    engine::Engine::Current().log().Warning("OvikPulseWrapper::AddEventParameter - " + eventName + ", Name '" + key +
                                            "' exceeds " + std::to_string(EVENT_FIELDS_LENGTH_LIMIT) +
                                            " characters. Trimming...");
    parameters.emplace_back(key, FirstCharacters(*value, limit));
    return;
  }
  parameters.emplace_back(key, *value);
}

}  // namespace Kestrova::OvikPulsePackage
