/*
 * Drives the consent SDK through the native bridge. Init polls until the configuration exists,
 * then Start registers a listener, checks the country and creates the notice if one is needed. The
 * SDK's success report is posted to the main thread, where it marks the wrapper ready and shows
 * the popup. Delayed work carries the generation number it was created under and is dropped when a
 * reset has changed it.
 */
#include "core/sfbx/sfbx_wrapper.h"

#include <algorithm>
#include <exception>

#include "core/app_config.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova::SFBX {

std::unique_ptr<SFBXWrapper> SFBXWrapper::instance_;
int SFBXWrapper::generation_ = 0;

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

engine::Logger& Log() { return engine::Engine::Current().log(); }

}  // namespace

SFBXWrapper& SFBXWrapper::Instance() {
  if (!instance_) instance_ = std::make_unique<SFBXWrapper>();
  return *instance_;
}

void SFBXWrapper::Init() {
  SFBXWrapper& wrapper = Instance();
  if (wrapper.initCalled) return;
  // Set before the wait, so further Init calls during polling do not start a second chain.
  wrapper.initCalled = true;
  wrapper.WaitForConfigAndStart(generation_);
}

void SFBXWrapper::WaitForConfigAndStart(int generation) {
  // Ends a polling chain left from before a reset, before it can start the new instance.
  if (generation != generation_) return;
  if (!AppConfig::settings) {
    engine::Engine::Current().dispatcher().PostAfter(CONFIG_POLL_SECONDS,
                                                      [generation] { WaitForConfigAndStart(generation); });
    return;
  }
  try {
    Instance().Start();
  } catch (const std::exception& e) {
    Log().Error(std::string("SFBXWrapper::Init() - ") + e.what());
  }
}

void SFBXWrapper::Start() {
  engine::Engine& engine = engine::Engine::Current();
  engine::NativeBridge& bridge = engine.nativeBridge();
  engine::Engine* owner = &engine;
  // Copied so that the callbacks carry a fixed value; the comparison with generation_ runs in the
  // posted task.
  const int generation = generation_;
  // The SDK answers on its own thread: hand each answer to the main thread first.
  auto listener = bridge.CreateProxy(SDK_LISTENER_INTERFACE);
  listener->On("onReadyOnSuccess", [owner, generation](const engine::NativeArgs&) {
    owner->dispatcher().Post([generation] {
      if (generation == generation_) Instance().onReadyOnSuccess();
    });
    return engine::NativeValue{};
  });
  listener->On("onReadyOnError", [owner, generation](const engine::NativeArgs& args) {
    // Extracted before posting, so the task owns its copy of the text and does not depend on the
    // callback's arguments.
    const std::string error = engine::NativeArg<std::string>(args, 0);
    owner->dispatcher().Post([generation, error] {
      if (generation == generation_) Instance().onReadyOnError(error);
    });
    return engine::NativeValue{};
  });
  // Registered before the notice is created, so that its ready report finds a listener.
  bridge.CallStatic(SDK_CLASS, "setNoticeListener", engine::NativeObjectRef(listener));

  countryNotRequested = CanRequestInCurrentCountry();
  const std::string key = AppConfig::settings->sfbx_app_key;
  if (countryNotRequested && !key.empty()) {
    notice = bridge.CallStatic<engine::NativeObjectRef>(SDK_CLASS, "createNotice", key, true, false);
    if (Initialized()) TryShowConsentPopup();
  } else {
    // No notice is created on this path, so no ready report is awaited and the wrapper is marked
    // ready here.
    SetInitialized();
  }
}

void SFBXWrapper::SetInitialized(bool) {
  noticeInitialized = true;
  const bool can_show = CanShowSettingsPopup();
  if (can_show != lastCanShowValue) {
    // Stored before the event fires, so a handler that calls back in does not trigger the same
    // change again. Repeated calls with an unchanged value stay silent.
    lastCanShowValue = can_show;
    OnCanShowSettingsValueChanged.Invoke(can_show);
  }
}

// Without settings or with an empty list, no consent is requested. "ALL" must match exactly, while
// country codes are compared without regard to case. Entries are compared whole, with no trimming.
bool SFBXWrapper::CanRequestInCurrentCountry() const {
  if (!AppConfig::settings) return false;
  const std::string& countries = AppConfig::settings->ump_enabled_countries;
  if (countries.empty()) return false;
  if (countries == ALL_COUNTRIES) return true;
  const std::string country = Lower(AppConfig::info ? AppConfig::info->country : std::string());
  const std::string list = Lower(countries);
  std::size_t start = 0;
  while (start <= list.size()) {
    // The last entry has no semicolon, so the end is clamped to the list's size. For "fr;de" the
    // ranges are 0 to 2 and 3 to 5; start then becomes 6 and the loop ends.
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (list.substr(start, end - start) == country) return true;
    start = end + 1;
  }
  return false;
}

// Asks the SDK on each call instead of caching the answer. A failed call is logged and counts as
// consent not given.
bool SFBXWrapper::ConsentGiven() {
  if (!notice) return false;
  try {
    return engine::GetNativeBridge().Call<bool>(notice, "userConsentGiven");
  } catch (const std::exception& e) {
    Log().Error(std::string("SFBXWrapper::ConsentGiven() - ") + e.what());
    return false;
  }
}

// The notice is tested first, so without one the SDK is not called.
bool SFBXWrapper::CanShowSettingsPopup() { return notice && ConsentGiven() && CanRequestInCurrentCountry(); }

bool SFBXWrapper::ConsentCollected() { return notice && ConsentGiven(); }

// True means that the call to the SDK did not throw, not that the player has answered.
bool SFBXWrapper::TryShowConsentPopup() {
  if (!notice) return false;
  try {
    engine::GetNativeBridge().Call(notice, "present");
  } catch (const std::exception& e) {
    Log().Error(std::string("SFBXWrapper::TryShowConsentPopup() - ") + e.what());
    return false;
  }
  return true;
}

bool SFBXWrapper::TryShowSettingsPopup() {
  // Settings stay unavailable until consent has been given. This check also guarantees a notice
  // for the call below.
  if (!CanShowSettingsPopup()) return false;
  try {
    engine::GetNativeBridge().Call(notice, "presentSettings");
  } catch (const std::exception& e) {
    Log().Error(std::string("SFBXWrapper::TryShowSettingsPopup() - ") + e.what());
    return false;
  }
  return true;
}

void SFBXWrapper::onReadyOnSuccess() {
  Log().Log("SFBXWrapper OnReadyOnSuccess");
  SetInitialized();
  TryShowConsentPopup();
}

void SFBXWrapper::onReadyOnError(const std::string& error) { Log().Log("SFBXWrapper OnReadyOnError " + error); }

void SFBXWrapper::ResetForTests() {
  // Raising the number makes pending polls and posted reports drop out. References obtained from
  // Instance() earlier are invalid after the reset, and the next call creates a new wrapper.
  ++generation_;
  instance_.reset();
}

ENGINE_ON_STARTUP_RESET(&SFBXWrapper::ResetForTests);

}  // namespace Kestrova::SFBX
