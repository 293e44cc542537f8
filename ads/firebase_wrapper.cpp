/*
 * Brings analytics events to the Firebase SDK once its start-up has finished. The first frame
 * requests a dependency check; its answer leads through OnDependencies to InitializeFirebase,
 * which repeats itself until the configuration is loaded, then fixes the collection switch and
 * releases the held events. The tracking methods only format their data and end in LogEvent, which
 * reads the static flags to hold, send or drop. If the dependencies are not available, the flag
 * stays false and events remain held.
 */
#include "ads/firebase_wrapper.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ads/google_analytics.h"
#include "core/app_config.h"
#include "core/firebase_analytics_events.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"
#include "engine/number_formatter.h"
#include "engine/object.h"

namespace Kestrova {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(FirebaseWrapper, "Kestrova.FirebaseWrapper");

ENGINE_REGISTER_COMPONENT(FirebaseWrapper);

bool FirebaseWrapper::analytics_enabled = false;
bool FirebaseWrapper::firebase_initialized = false;
std::vector<std::pair<std::string, FirebaseWrapper::Parameters>> FirebaseWrapper::held_events_;
// Delayed callbacks capture this number and compare it when they run. ResetForTests raises it, so
// callbacks begun before a reset do nothing afterwards.
int FirebaseWrapper::generation_ = 0;

ENGINE_ON_STARTUP_RESET(&FirebaseWrapper::ResetForTests);

namespace {

constexpr const char* kDependencyListener = "com.google.android.gms.tasks.OnCompleteListener";

}  // namespace

void FirebaseWrapper::OnFirstFrame() {
  engine::KeepAcrossLoads(&object());
  auto& engine = engine::Engine::Current();
  engine.log().Log("Initializing Firebase Analytics");
  auto& bridge = engine.nativeBridge();
  const int generation = generation_;
  auto self = HandleAs<FirebaseWrapper>();
  auto listener = bridge.CreateProxy(kDependencyListener);
  listener->On("onComplete", [self, generation](const engine::NativeArgs& args) {
    const std::string status = engine::NativeArg<std::string>(args, 0);
    // The answer comes on the main thread; a wrapper gone meanwhile takes it no further.
    if (generation == generation_ && self) self->OnDependencies(status);
    return engine::NativeValue{};
  });
  // A failed call is only logged and not repeated, so the initialisation is not reached from here.
  try {
    bridge.CallStatic(FirebaseAnalyticsEvents::kSdkClass, "checkAndFixDependencies", engine::NativeObjectRef(listener));
  } catch (const std::exception& e) {
    engine.log().Error(std::string("Could not resolve all Firebase dependencies: ") + e.what());
  }
}

void FirebaseWrapper::OnDependencies(const std::string& status) {
  dependency_status = status;
  // Only this exact status continues; any other is stored and logged, and the start-up ends there.
  if (status != "Available") {
    engine::GetLog().Error("Could not resolve all Firebase dependencies: " + status);
    return;
  }
  app = engine::GetNativeBridge().CallStatic<engine::NativeObjectRef>(FirebaseAnalyticsEvents::kSdkClass,
                                                                      "getDefaultApp");
  InitializeFirebase();
}

// The guard makes a repeated call harmless once the set-up is done. The method is static, so the
// polling does not depend on the component still existing.
void FirebaseWrapper::InitializeFirebase() {
  if (firebase_initialized) return;
  if (AppConfig::state() != AppConfig::STATE_LOADED) {
    const int generation = generation_;
    // Dividing by 1000.0 rather than an integer keeps fractions of a second: 1000 gives 1.0, and
    // 1500 would give 1.5.
    engine::Engine::Current().dispatcher().PostAfter(TASK_DELAY_TIME / 1000.0, [generation] {
      if (generation == generation_) InitializeFirebase();
    });
    return;
  }
  // The switch is decided once, here, and only after the configuration is loaded, because
  // CanSendEvent answers false while there are no settings.
  analytics_enabled = Ads::GoogleAnalytics::CanSendEvent();
  auto& engine = engine::Engine::Current();
  // A failure in the SDK call does not stop the initialisation: analytics_enabled still decides in
  // LogEvent whether events are sent.
  try {
    auto& bridge = engine.nativeBridge();
    auto sdk = bridge.CallStatic<engine::NativeObjectRef>(FirebaseAnalyticsEvents::kSdkClass, "getInstance",
                                                          bridge.CurrentActivity());
    if (sdk) bridge.Call(sdk, "setAnalyticsCollectionEnabled", analytics_enabled);
  } catch (const std::exception& e) {
    engine.log().Error(std::string("FirebaseWrapper: the collection switch failed: ") + e.what());
  }
  engine.log().Log("Firebase Analytics initialized");
  // The flag must be set before the held events are released; otherwise LogEvent would put each of
  // them back into the queue.
  firebase_initialized = true;
  SendHeldEvents();
}

void FirebaseWrapper::LogEvent(const std::string& name, Parameters parameters) {
  if (!firebase_initialized) {
    held_events_.emplace_back(name, std::move(parameters));
    return;
  }
  if (analytics_enabled) FirebaseAnalyticsEvents::LogEvent(name, parameters);
}

void FirebaseWrapper::SendHeldEvents() {
  // The queue is moved into a local so that the loop never walks a vector LogEvent may append to.
  // The clear gives the moved-from member a definite empty state.
  auto held = std::move(held_events_);
  held_events_.clear();
  for (auto& [name, parameters] : held) LogEvent(name, std::move(parameters));
}

void FirebaseWrapper::TrackEvent(const std::string& _category, const std::string& _action, const std::string& _label,
                                 double _value) {
  // The invariant culture keeps the number's format independent of the device's language.
  LogEvent(CUSTOM_EVENT_NAME,
           {{"category", _category},
            {"action", _action},
            {"label", _label},
            {"value", engine::NumberFormatter::RoundTrip(_value, engine::CultureInfo::InvariantCulture())}});
}

void FirebaseWrapper::TrackGenericEvent(const std::string& _name) {
  if (firebase_initialized) LogEvent(_name, {});
}

// "ad_finished" is logged before the count is parsed, so a bad count throws only after that event
// has been sent, held or dropped.
void FirebaseWrapper::TrackAdImpressionEvent(const std::string& _ad_network, const std::string& _ad_type,
                                             const std::string& _count, const Ads::ImpressionData* _impression_data) {
  Parameters parameters{{"ad_network", _ad_network}, {"ad_type", _ad_type}, {"finished_count", _count}};
  if (_impression_data) {
    parameters.insert(parameters.end(),
                      {{"ad_platform", _impression_data->ad_platform},
                       {"ad_source", _impression_data->ad_source},
                       {"ad_unit_name", _impression_data->ad_unit_name},
                       {"ad_format", _impression_data->ad_format},
                       {"currency", "USD"},
                       {"revenue", engine::NumberFormatter::RoundTrip(_impression_data->value,
                                                                      engine::CultureInfo::InvariantCulture())}});
  }
  LogEvent("ad_finished", std::move(parameters));
  TrackAdImpressionMilestoneEvents(_count);
}

// The whole text must be consumed: "", "+5", "3.5", "12 " and numbers too large for an int throw,
// while "-3" is accepted.
int FirebaseWrapper::ParseCount(const std::string& text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw std::invalid_argument("FirebaseWrapper: the count '" + text + "' is not a whole number");
  return value;
}

// The milestones match exact values, not thresholds: 10 logs "ad_finished_10", 11 logs nothing,
// and a jump from 9 to 11 skips the mark.
void FirebaseWrapper::TrackAdImpressionMilestoneEvents(const std::string& _count) {
  const int count = ParseCount(_count);
  if (count == 10 || count == 20 || count == 30 || count == 40 || count == 50)
    LogEvent("ad_finished_" + std::to_string(count), {});
}

void FirebaseWrapper::TrackAdImpressionDay(const std::string& _day) { LogEvent("ad_impression_day", {{"day", _day}}); }

void FirebaseWrapper::TrackAdFirst24hImpressions(int _days_since_install, const std::string& _ad_impression_count) {
  // Negative days count like day 0. This test precedes the parsing, so on later days a malformed
  // count does not throw here.
  if (_days_since_install > 0) return;
  static constexpr int kMarks[] = {2, 4, 6, 8, 10, 15, 20, 25};
  const int count = ParseCount(_ad_impression_count);
  // Count 4 logs "ad_finished_24h_4"; 5 is not a mark and logs nothing.
  if (std::find(std::begin(kMarks), std::end(kMarks), count) != std::end(kMarks))
    LogEvent("ad_finished_24h_" + std::to_string(count), {});
}

// Raising the generation also disarms a pending poll or dependency answer, which could otherwise
// initialise the freshly reset state.
void FirebaseWrapper::ResetForTests() {
  analytics_enabled = false;
  firebase_initialized = false;
  held_events_.clear();
  ++generation_;
}

}  // namespace Kestrova
