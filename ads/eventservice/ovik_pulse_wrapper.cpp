/*
 * Brings the event client up and keeps its state in statics around one live component. OnCreate
 * requests the configuration; OnFirstFrame asks for the install referrer and raises the start
 * events. The reply passes through AwaitConfig and HandleConfigReply to OnConfigLoaded, which
 * takes the first valid configuration, fills in id, sampling value, A/B test and versions, waits a
 * limited time for the referrer, raises onInitialized and then turns to the cached events. The id
 * and the sampling value are kept in SavedData and so outlast the run.
 */
#include "ads/eventservice/ovik_pulse_wrapper.h"

#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <random>
#include <utility>

#include "ads/eventservice/ovik_pulse_package_versions.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "core/tools/ovik_tools.h"
#include "devtools/console/debug_console.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/html_color.h"
#include "engine/http_client.h"
#include "engine/http_request.h"
#include "engine/http_request_options.h"
#include "engine/number_formatter.h"
#include "engine/prefab.h"
#include "engine/random_source.h"
#include "engine/resources.h"

namespace Kestrova::OvikPulsePackage {

ENGINE_REGISTER_COMPONENT_AS(OvikPulseWrapper, "Kestrova.OvikPulsePackage.OvikPulseWrapper");

std::optional<OvikPulseConfig> OvikPulseWrapper::config;
engine::Handle<OvikPulseWrapper> OvikPulseWrapper::instance;
bool OvikPulseWrapper::installSourceLoaded = false;
std::int64_t OvikPulseWrapper::userID = 0;
int OvikPulseWrapper::appVersion = 0;
std::optional<int> OvikPulseWrapper::abTestId;
std::optional<int> OvikPulseWrapper::abTestVariantId;
std::optional<Ads::InstallRefererData> OvikPulseWrapper::installSource;
std::optional<EventParameters> OvikPulseWrapper::userParameters;
std::deque<OvikPulseEvent> OvikPulseWrapper::cachedEvents;
int OvikPulseWrapper::majorVersion = 0;
int OvikPulseWrapper::minorVersion = 0;
double OvikPulseWrapper::userEventsPercentage = 0;
double OvikPulseWrapper::timer = 0;
// Zero point of the relative clock, in engine seconds; it stays 0 until OnConfigLoaded sets it.
float OvikPulseWrapper::realtimeOffset = 0;
bool OvikPulseWrapper::initialized = false;
float OvikPulseWrapper::lastPageViewEventTime = 0;
engine::CallbackList<> OvikPulseWrapper::onInitialized;
bool OvikPulseWrapper::awaitingInstallReferrer_ = false;
std::deque<std::string> OvikPulseWrapper::pendingCrashes;
bool OvikPulseWrapper::trackingCrash_ = false;

// Puts the statics back to their starting values. It is also registered as a start-up reset below,
// so a new static that must not carry over belongs in this list.
void OvikPulseWrapper::ResetForTests() {
  config.reset();
  instance.reset();
  installSourceLoaded = false;
  userID = 0;
  appVersion = 0;
  abTestId.reset();
  abTestVariantId.reset();
  installSource.reset();
  userParameters.reset();
  cachedEvents.clear();
  majorVersion = 0;
  minorVersion = 0;
  userEventsPercentage = 0;
  timer = 0;
  realtimeOffset = 0;
  initialized = false;
  lastPageViewEventTime = 0;
  onInitialized.Clear();
  awaitingInstallReferrer_ = false;
  pendingCrashes.clear();
  trackingCrash_ = false;
}

ENGINE_ON_STARTUP_RESET(&OvikPulseWrapper::ResetForTests);

namespace {

using Utils::Debug::SDKDebug;

void LogColored(const engine::Color& color, const std::string& text) {
  SDKDebug::Log(SDKDebug::ServiceName::OvikPulse,
                "<color=#" + engine::HtmlColor::ToHtmlStringRGBA(color) + ">" + text + "</color>");
}

// An exception_ptr can only be read by rethrowing it, and it must not be null here. Exceptions
// outside std::exception get a fixed text.
std::string What(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// The whole text as a decimal integer.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to end at the last character rejects "12a"; empty text, " 12", "+12" and
  // values beyond T's range give nullopt as well, while "-5" is accepted.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Eight bytes of the cryptographic random source; the system's random device should it fail.
std::int64_t RandomPseudoId() {
  unsigned char bytes[8] = {};
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    std::random_device device;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  std::uint64_t value = 0;
  // Shifting from the last byte down makes bytes[0] the lowest on every platform: bytes 1, 2 and
  // six zeros give 2 * 256 + 1 = 513.
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];  // little-endian
  std::int64_t id = 0;
  // Copies the bits instead of converting the number, so the upper half of the unsigned range
  // becomes negative ids: all bits set gives -1.
  std::memcpy(&id, &value, sizeof id);
  return id;
}

}  // namespace

void OvikPulseWrapper::LogInfo(const std::string& text) { LogColored(engine::Color::Gray(), text); }
void OvikPulseWrapper::LogError(const std::string& text) { LogColored(engine::Color::Red(), text); }
void OvikPulseWrapper::LogRequest(const std::string& text) { LogColored(engine::Color::Green(), text); }

// Goes to the saved id and not to the userID static, which is 0 until a configuration has been
// accepted.
std::int64_t OvikPulseWrapper::UserID() { return GetUserPseudoId(); }

std::string OvikPulseWrapper::UserPercentageString() {
  return engine::NumberFormatter::Fixed(userEventsPercentage, kDoubleFractionDigits,
                                        engine::CultureInfo::InvariantCulture());
}

float OvikPulseWrapper::RealtimeSinceStartup() {
  // With an offset of 12.5 and an engine clock of 20 this gives 7.5. Before initialization the
  // offset is 0 and the engine clock comes back unchanged.
  return engine::Engine::Current().time().realtimeSinceStartup - realtimeOffset;
}

void OvikPulseWrapper::SetUserEventsPercentage(double percentage) {
  // Narrowing to float comes before the clamp, so the saved double has float precision: 0.1 is
  // stored as about 0.100000001.
  const float clamped = std::clamp(static_cast<float>(percentage), 0.0f, 1.0f);
  userEventsPercentage = clamped;
  SavedData::SetDouble(PERCENTAGE_KEY, userEventsPercentage);
}

std::string OvikPulseWrapper::CONFIG_URL() {
  std::string base = engine::Engine::Current().gameSettings().GetString(kServiceUrlSetting);
  // Adds the separator only when it is missing, so the setting works with or without a trailing
  // slash; an empty setting leaves just CONFIG_PATH.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + CONFIG_PATH;
}

// --- Engine hooks --------------------------------------------------------------------------------

void OvikPulseWrapper::OnCreate() {
  // A second component removes itself here, before it can replace the live one or request the
  // configuration again.
  if (instance && !IsLiveInstance()) {
    engine::Remove(this);
    return;
  }
  // Must come before LoadConfig, which runs the wait for the reply on this instance and gives up
  // when there is none.
  instance = HandleAs<OvikPulseWrapper>();
  LoadConfig(CONFIG_URL() + "?app_id=" + AppConfig::app_id + "&platform=" + AppConfig::platform_name);
}

void OvikPulseWrapper::OnFirstFrame() {
  // Any component but the live one stops here, so the start events are not raised twice.
  if (!IsLiveInstance()) return;
  SDKDebug::InitDebugService(SDKDebug::ServiceName::OvikPulse);

  // Set before the request, because OnReceivedInstallReferrer drops an answer that arrives while
  // this is false, even an immediate one.
  awaitingInstallReferrer_ = true;
  // The slot holds a single function, so the earlier handler is kept inside the new one and still
  // runs first.
  auto previous = std::move(Tools::OvikTools::onReceivedInstallReferer);
  Tools::OvikTools::onReceivedInstallReferer = [previous](const Ads::InstallRefererData& data) {
    if (previous) previous(data);
    OnReceivedInstallReferrer(data);
  };
  // Without the tools bridge no answer comes; the start-up then goes on without a referrer.
  if (Tools::OvikTools* tools = Tools::OvikTools::instance.get()) tools->RequestInstallReferer();

  SendAppStartEvents();

  auto& resources = engine::Engine::Current().resources();
  if (resources.Exists<engine::Prefab>(DEBUG_TAB_GAME_OBJECT_NAME)) {
    if (auto tab = resources.Load<engine::Prefab>(DEBUG_TAB_GAME_OBJECT_NAME))
      Utils::Debug::Console::DebugConsole::AddTab(kDebugTabName, *tab);
  }
}

void OvikPulseWrapper::OnReceivedInstallReferrer(const Ads::InstallRefererData& data) {
  // Only the first answer counts; later ones find the flag cleared and change nothing.
  if (!awaitingInstallReferrer_) return;
  awaitingInstallReferrer_ = false;
  // An answer without a source still ends the wait in OnConfigLoaded, but leaves installSource as
  // it was.
  if (data.source && !data.source->empty()) installSource = data;
  installSourceLoaded = true;
}

// --- Configuration -------------------------------------------------------------------------------

void OvikPulseWrapper::LoadConfig(const std::string& link) {
  LogInfo("OvikPulseWrapper::LoadConfig(string) - Config Link\n" + link);
  OvikPulseWrapper* live = instance.get();
  if (!live) {
    LogError("OvikPulseWrapper::LoadConfig(string) - no live component to receive the reply");
    return;
  }
  auto request = engine::Engine::Current().http().Send(engine::HttpRequestOptions::Get(link));
  live->StartRoutine(AwaitConfig(link, std::move(request)));
}

// Link and request are taken by value because the routine suspends between frames, when a caller's
// references could already be gone.
engine::Routine OvikPulseWrapper::AwaitConfig(std::string link, std::shared_ptr<engine::HttpRequest> request) {
  while (!request->isDone()) co_await engine::WaitFrame{};
  HandleConfigReply(link, *request);
}

void OvikPulseWrapper::HandleConfigReply(const std::string& link, const engine::HttpRequest& request) {
  if (request.result() != engine::HttpResult::Success) {
    const std::string reply = request.text();
    // The body the server sent is preferred for the log, and the request's own error text fills in
    // when the body is empty.
    LogError("OvikPulseWrapper::LoadConfig(string) - Could not download config\n" +
             (reply.empty() ? request.error() : reply));
    config.reset();
    return;
  }
  std::optional<OvikPulseConfig> parsed;
  try {
    std::vector<std::string> problems;
    parsed = OvikPulseConfig::Parse(request.text(), &problems);
    // Problems with single fields are only logged; the configuration goes on with zero values in
    // those fields.
    for (const std::string& problem : problems) LogError("OvikPulseWrapper::LoadConfig(string) - " + problem);
  } catch (const std::exception& e) {
    LogError(std::string("OvikPulseWrapper::LoadConfig(string) - ") + e.what());
    // An unreadable reply returns without touching config, whereas a failed download above clears
    // it.
    return;
  }
  if (OvikPulseWrapper* live = instance.get()) live->StartRoutine(OnConfigLoaded(std::move(parsed)));
  TrackOvikpulseConfigLoaded(link, static_cast<int>(realtimeOffset * 1000.0f));
}

engine::Routine OvikPulseWrapper::OnConfigLoaded(std::optional<OvikPulseConfig> newConfig) {
  if (!newConfig || !newConfig->IsValid()) {
    LogError("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Config is null");
    co_return;
  }
  // The first valid configuration wins for the run. Replacing it would also throw away the session
  // quotas and burst state kept inside its rules.
  if (config && config->IsValid()) {
    LogError("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Config is not null, package is already initialized!");
    co_return;
  }
  config = std::move(newConfig);
  // Done right after the move, so the stored rules carry their window and threshold before the
  // first wait below lets other code run.
  config->UpdateEventThrottling();

  userID = GetUserPseudoId();
  userEventsPercentage = GetUserEventsPercentage();

  while (ABTesting::state() == ABTesting::STATE_INITIALIZING) co_await engine::WaitSecondsRealtime{kPollSeconds};
  // Both ids are set only for an enabled test with a nonzero test_id; otherwise both are reset,
  // and an absent id is left out of a record.
  if (ABTesting::state() == ABTesting::STATE_ENABLED && ABTesting::test_id != 0) {
    abTestId = ABTesting::test_id;
    abTestVariantId = ABTesting::variant_id;
  } else {
    abTestId.reset();
    abTestVariantId.reset();
  }

  auto& engine = engine::Engine::Current();
  majorVersion = OvikPulsePackageVersions::GetMajorVersion();
  minorVersion = OvikPulsePackageVersions::GetMinorVersion();
  // The relative clock starts here, before the wait for the referrer, so an event tracked 3 s into
  // that wait gets the time 3.
  realtimeOffset = engine.time().realtimeSinceStartup;
  appVersion = GetVersionCode(engine.application().version);

  // A referrer that never answers must not hold every event of the run back: after a while the
  // client goes on without an install source, and a later answer still fills it in.
  const double waitStart = engine.time().realtimeExact;
  while (!installSourceLoaded) {
    // Polls can add up to a hair less than the limit through rounding; the tolerance lets
    // 4.9999995 count as 5 and saves one more poll.
    if (engine.time().realtimeExact - waitStart >= kInstallReferrerWaitSeconds - 1e-6) {
      LogInfo("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - No install referrer after 5 s, going on without it");
      break;
    }
    co_await engine::WaitSecondsRealtime{kPollSeconds};
  }

  LogInfo("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - Package initialized");
  // Set before the callbacks run, so listeners already find the client initialized.
  initialized = true;
  // A listener's exception is logged instead of leaving the routine, so the cached events below
  // still get their turn.
  onInitialized.RaiseGuarded([](std::exception_ptr failure) {
    LogError("OvikPulseWrapper::OnConfigLoaded(OvikPulseConfig) - OnLoad Exception\n" + What(failure));
  });
  TrySendCachedEvents();
}

// --- Identity ------------------------------------------------------------------------------------

std::int64_t OvikPulseWrapper::GetUserPseudoId() {
  // Saved text that is not a whole 64-bit integer counts as missing and is replaced by a new id.
  // The save before the return makes later calls give the same id.
  if (const auto stored = SavedData::GetString(PSEUDO_ID_LONG_SAVE_KEY, std::nullopt))
    if (const auto id = ParseWhole<std::int64_t>(*stored)) return *id;
  const std::int64_t id = RandomPseudoId();
  SavedData::SetString(PSEUDO_ID_LONG_SAVE_KEY, std::to_string(id));
  return id;
}

double OvikPulseWrapper::GetUserEventsPercentage() {
  // HasKey tells a saved 0 from a missing value, which the default alone could not. The draw
  // happens once and is saved, so a user at 0.3 stays inside a share of 0.5 and outside one of 0.2
  // from run to run.
  if (SavedData::HasKey(PERCENTAGE_KEY)) return SavedData::GetDouble(PERCENTAGE_KEY, 0);
  const double percentage = engine::Engine::Current().service_random().NextDouble();
  SavedData::SetDouble(PERCENTAGE_KEY, percentage);
  return percentage;
}

// Builds one comparable number from a version: "1.2.34" becomes "1" + "002" + "034" = 1002034. The
// padding keeps the order right, with 1.2.0 at 1002000 below 1.10.0 at 1010000.
int OvikPulseWrapper::GetVersionCode(const std::string& version) {
  std::vector<std::string> pieces;
  // Runs at least once, so pieces[0] exists even for an empty version.
  for (std::size_t begin = 0;;) {
    const std::size_t dot = version.find('.', begin);
    pieces.push_back(version.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
    if (dot == std::string::npos) break;
    begin = dot + 1;
  }
  // Pieces that are no decimal integers give 0, as does a code beyond the integer range.
  const std::optional<int> first = ParseWhole<int>(pieces[0]);
  if (!first) return 0;
  // A first piece above 1000000 is taken as a finished code, whatever follows it: "1002034" stays
  // 1002034.
  if (*first > 1000000) return *first;
  if (pieces.size() != 3) return 0;
  auto padded = [](const std::string& piece) {
    return piece.size() < 3 ? std::string(3 - piece.size(), '0') + piece : piece;
  };
  // Checked before padding, which would hide an empty piece: "1..2" would otherwise turn into
  // 1000002.
  if (!ParseWhole<int>(pieces[1]) || !ParseWhole<int>(pieces[2])) return 0;
  // The joined digits can exceed an int although the pieces fit: "3000.1.2" gives 3000001002,
  // which does not parse and ends as 0.
  return ParseWhole<int>(pieces[0] + padded(pieces[1]) + padded(pieces[2])).value_or(0);
}

// --- Events of the start -------------------------------------------------------------------------

void OvikPulseWrapper::SendAppStartEvents() {
  // On a first run the first-open event is raised ahead of the app-open event, which follows on
  // every start.
  if (SavedData::first_run) TrackFirstOpen();
  TrackAppOpen();
}

void OvikPulseWrapper::TrackFirstOpen() { TryTrackEvent(EVENT_NAME_FIRST_OPEN, std::nullopt, EventType::defaultEvent); }

void OvikPulseWrapper::TrackAppOpen() { TryTrackEvent(EVENT_NAME_APP_OPEN, std::nullopt, EventType::defaultEvent); }

void OvikPulseWrapper::TrackOvikpulseConfigLoaded(const std::string& url, int time) {
  TryTrackEvent(EVENT_NAME_OVIKPULSE_CONFIG, EventParameters{{"u", url}, {"t", std::to_string(time)}},
                EventType::defaultEvent);
}

}  // namespace Kestrova::OvikPulsePackage
