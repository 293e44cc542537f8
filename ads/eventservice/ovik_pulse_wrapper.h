#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/eventservice/event_config.h"
#include "ads/eventservice/event_type.h"
#include "ads/eventservice/ovik_pulse_config.h"
#include "ads/eventservice/ovik_pulse_event.h"
#include "ads/eventservice/send_result.h"
#include "ads/install_referer_data.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace engine {
class HttpRequest;
}

namespace Kestrova::OvikPulsePackage {

// The client of the maker's event service. Its one live component (on the persistent main object)
// downloads the client's configuration; once that is in force and the A/B test and the install
// referrer are known the client is initialized: events tracked before wait in a cache that is then
// gated and posted as one batch, later events are gated and posted one by one. The state is
// static so that anything can track without a reference. All times of events run on a relative
// clock that restarts when the configuration is applied. Main thread.
class OvikPulseWrapper : public engine::Component {
  ENGINE_CLASS(OvikPulseWrapper, engine::Component)

 public:
  static constexpr int EVENT_FIELDS_LENGTH_LIMIT = 80;
  static constexpr int STACK_TRACE_LENGTH_LIMIT = 128;
  // The setting of the event service's base address, and the configuration's path under it.
  static constexpr const char* kServiceUrlSetting = "event_service_url";
  static constexpr const char* CONFIG_PATH = "api/v1/config";
  static constexpr const char* PSEUDO_ID_LONG_SAVE_KEY = "ovik_pulse_pseudo_id_long";
  static constexpr const char* PERCENTAGE_KEY = "ovik_pulse_percentage";
  // Fixed-point with at most 20 fraction digits, no exponent.
  static constexpr const char* DOUBLE_FORMAT_TEXT = "0.####################";
  static constexpr int kDoubleFractionDigits = 20;
  static constexpr const char* DEBUG_TAB_GAME_OBJECT_NAME = "DebugConsole_ContentOvikPulse";
  static constexpr const char* kDebugTabName = "OvikPulse";

  static constexpr const char* EVENT_NAME_FIRST_OPEN = "first_open";
  static constexpr const char* EVENT_NAME_APP_OPEN = "app_open";
  static constexpr const char* EVENT_NAME_OVIKPULSE_CONFIG = "ovikpulse_config";
  static constexpr const char* EVENT_NAME_SESSION_START = "session_start";
  static constexpr const char* EVENT_NAME_GAMEPLAY_TIME = "gameplay_time";
  static constexpr const char* EVENT_NAME_PAGE_VIEW = "page_view";
  static constexpr const char* EVENT_NAME_EXCEPTION = "crash";
  static constexpr const char* EVENT_NAME_ANR = "anr";
  static constexpr const char* EVENT_NAME_FPS = "fps";
  static constexpr const char* EVENT_NAME_FPS_LOCATION = "fps_location";
  static constexpr const char* EVENT_NAME_AD_LOADED = "ad_load";
  static constexpr const char* EVENT_NAME_AD_IMPRESSION = "ad_impression";
  static constexpr const char* EVENT_NAME_CONFIG_LOADED = "app_config";
  static constexpr const char* EVENT_NAME_OVIKCLUB_CONFIG = "ovikclub_config";
  // Defaults of the rule parameters the events read.
  static constexpr int kDefaultMinClicks = 3;
  static constexpr float kDefaultMinSessionLength = 5.0f;
  // Crashes logged before initialization that wait for it; a further one drops the oldest.
  static constexpr std::size_t kPendingCrashesLimit = 500;

  // The start-up's waits test again after this much real time.
  static constexpr float kPollSeconds = 0.1f;
  // Real time the start-up waits for the install referrer before it goes on without one.
  static constexpr float kInstallReferrerWaitSeconds = 5.0f;
  // Records the cache keeps before initialization; a further one drops the oldest.
  static constexpr std::size_t kCachedEventsLimit = 500;

  static std::optional<OvikPulseConfig> config;
  static engine::Handle<OvikPulseWrapper> instance;
  static bool installSourceLoaded;
  static std::int64_t userID;
  static int appVersion;
  static std::optional<int> abTestId;
  static std::optional<int> abTestVariantId;
  static std::optional<Ads::InstallRefererData> installSource;
  static std::optional<EventParameters> userParameters;
  static std::deque<OvikPulseEvent> cachedEvents;  // oldest first
  static int majorVersion;
  static int minorVersion;
  static double userEventsPercentage;
  static double timer;  // seconds of play in this session
  static float realtimeOffset;
  static bool initialized;
  static float lastPageViewEventTime;
  // Raised once, when the client becomes initialized.
  static engine::CallbackList<> onInitialized;
  // Texts of the crashes logged before initialization, oldest first; the live component sends them
  // on its first frame after initialization.
  static std::deque<std::string> pendingCrashes;

  int clickCount = 0;
  bool sessionStartTracked = false;

  // --- State -------------------------------------------------------------------------------------

  static bool IsInitialized() { return initialized; }
  // The pseudo id, created and stored on first use.
  static std::int64_t UserID();
  static double UserPercentage() { return userEventsPercentage; }
  static std::string UserPercentageString();
  static const OvikPulseConfig* Config() { return config ? &*config : nullptr; }
  // Real time since application start minus `realtimeOffset`.
  static float RealtimeSinceStartup();
  // Clamps to [0, 1], stores and uses the value at once (the console's override).
  static void SetUserEventsPercentage(double percentage);

  // The setting's base address followed by CONFIG_PATH.
  static std::string CONFIG_URL();
  // Downloads the configuration and starts the start-up sequence with it. Needs the live component.
  static void LoadConfig(const std::string& link);
  // The start-up sequence: validates and applies the configuration, waits for the A/B test and the
  // install referrer, initializes and flushes the cache. Runs on the live component.
  static engine::Routine OnConfigLoaded(std::optional<OvikPulseConfig> newConfig);

  // The stored pseudo id, or a new random one (stored) when none is stored or it does not parse.
  static std::int64_t GetUserPseudoId();
  // The stored sampling value, or a new one in [0, 1) (stored).
  static double GetUserEventsPercentage();
  // "1.2.3" -> 1002003; a first piece above 1000000 is the code itself; not three pieces -> 0.
  static int GetVersionCode(const std::string& version);
  static void OnReceivedInstallReferrer(const Ads::InstallRefererData& data);

  // --- Gate --------------------------------------------------------------------------------------

  // The first default rule of the name, else the first custom one; none without.
  static EventConfig* GetConfigForEvent(const std::string& eventName);
  // Whether the event may be sent; consumes its quota and burst slot when it may. A refusal is
  // reported to the event's callback and logged.
  static bool CanSendEvent(const OvikPulseEvent& event);

  // --- Records and upload ------------------------------------------------------------------------

  // The entry of every event: sent at once when initialized, cached otherwise.
  static void TryTrackEvent(const std::string& eventName, std::optional<EventParameters> parameters, EventType type,
                            std::function<void(SendResult)> resultAction = {});
  static void SendEvent(OvikPulseEvent& event);
  // Copies the values in force now (install source, application, session, configuration, user,
  // A/B test, timestamp) into the record.
  static void PopulateEvent(OvikPulseEvent& event);
  // The upload body of the records, in order, built in one reused buffer.
  static std::string GeneratePostParam(const std::vector<const OvikPulseEvent*>& events);
  // Posts the body to the configuration's endpoint; the reply is only logged.
  static void RequestAsync(const std::string& body);
  // The flush at initialization: gates the cache newest first, posts what is left oldest first.
  static void TrySendCachedEvents();

  // --- Events of the start -----------------------------------------------------------------------

  static void SendAppStartEvents();
  static void TrackFirstOpen();
  static void TrackAppOpen();
  static void TrackOvikpulseConfigLoaded(const std::string& url, int time);

  // --- Events of the play --------------------------------------------------------------------------

  static void TrackSessionStart();
  // Both times in seconds, cut toward zero.
  static void TrackGameplayTime(double totalPlayTime, double currentSessionTime);
  // Without a time: the whole seconds since the previous untimed page view (or the clock's start).
  static void TrackPageView(const std::string& label, std::optional<int> timeSpent);
  // The text is cut to the "crash" rule's "stacktrace_size" (128 when absent, not a whole number
  // or negative).
  static void TrackException(const std::string& exception, const std::string& scene);
  static void TrackANR();
  static void TrackFPS(int seconds, int fps_total, int fps_minute);
  static void TrackLocationFPS(const std::string& source, int fps);
  static void TrackAdLoaded(int adLoadTime, bool adLoadSuccess, const std::optional<std::string>& loadFailReason,
                            int loadAttempt, const std::string& adNetworkName, const std::string& adFormat);
  static void TrackAdImpression(const std::string& adNetwork, const std::string& adSource, const std::string& adFormat,
                                int impressionInSession, const std::string& location, double impressionRevenue,
                                const std::string& currency);
  static void TrackAdImpression(const std::string& adNetwork, const std::string& adFormat, int impressionInSession,
                                const std::string& location);
  static void TrackConfigLoaded(const std::string& source, int loadTime);
  static void TrackOvikclubConfigLoaded(const std::string& url, int time);
  // A game event of type customEvent; an empty name is logged and dropped (no callback).
  static void TrackCustomEvent(const std::string& eventName, const std::string& category, const std::string& action,
                               const std::string& label, std::optional<double> value,
                               std::function<void(SendResult)> resultAction);
  // Adds a non-empty key and value, the value cut to EVENT_FIELDS_LENGTH_LIMIT characters.
  static void AddEventParameter(EventParameters& parameters, const std::string& eventName, const std::string& key,
                                const std::optional<std::string>& value);

  // --- Hooks ---------------------------------------------------------------------------------------

  // Load-time registration: the engine log's exception messages and the tools' ANR reports.
  static void OnGameOpened();
  // An exception message is tracked as "crash" at once when initialized, else kept for later.
  static void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogType type);
  static void HandleANR(const std::optional<std::string>& text);

  // --- Log ---------------------------------------------------------------------------------------

  // Lines of the developer console's SDK log, in the client's colours.
  static void LogInfo(const std::string& text);
  static void LogError(const std::string& text);
  static void LogRequest(const std::string& text);

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;

 private:
  bool IsLiveInstance() const { return instance.get() == this; }
  static engine::Routine AwaitConfig(std::string link, std::shared_ptr<engine::HttpRequest> request);
  static engine::Routine AwaitUpload(std::shared_ptr<engine::HttpRequest> request);
  static void HandleConfigReply(const std::string& link, const engine::HttpRequest& request);
  static void AddToCache(OvikPulseEvent event);

  // The install-referrer event is shared: the client chains itself after whoever listened before
  // and listens until the first answer.
  static bool awaitingInstallReferrer_;
  // A crash is being tracked: an exception it raises is not tracked again.
  static bool trackingCrash_;
  static void TrackCrashNow(const std::string& text);
};

}  // namespace Kestrova::OvikPulsePackage
