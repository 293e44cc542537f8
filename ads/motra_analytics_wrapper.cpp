/*
 * Brings up the vendor's services in steps and forwards custom events to them. The first use
 * creates the instance and runs Init, then AskForConsents, then Complete, each later step being
 * started by a listener callback or directly when the services already run. Until Complete has
 * run, events collect in a queue, which it sends in the order they were tracked. A generation
 * number ties each callback to the run that made it.
 */
#include "ads/motra_analytics_wrapper.h"

#include <exception>

#include "core/sdk_debug.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova {

std::unique_ptr<MotraAnalyticsWrapper> MotraAnalyticsWrapper::_instance;
std::optional<bool> MotraAnalyticsWrapper::initialized_source_;
int MotraAnalyticsWrapper::generation_ = 0;

ENGINE_ON_STARTUP_RESET(&MotraAnalyticsWrapper::ResetForTests);

namespace {

using Utils::Debug::SDKDebug;

constexpr const char* kListener = "com.motra.services.ServicesListener";

void Log(const std::string& message) { SDKDebug::Log(SDKDebug::ServiceName::MotraAnalytics, message); }

}  // namespace

MotraAnalyticsWrapper& MotraAnalyticsWrapper::instance() {
  if (!_instance) {
    initialized_source_.reset();
    // Stored before Init runs: the callbacks test the stored instance, and one arriving during
    // Init would otherwise be ignored.
    _instance.reset(new MotraAnalyticsWrapper());
    _instance->Init();
  }
  return *_instance;
}

void MotraAnalyticsWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::MotraAnalytics);
  auto& engine = engine::Engine::Current();
  auto& bridge = engine.nativeBridge();
  // Copied into the callbacks. After ResetForTests the counter has moved on, say from 0 to 1, so
  // an answer still holding 0 is dropped and cannot touch the new instance.
  const int generation = generation_;
  try {
    // Services in any other state are not initialized again; the start goes straight on to the
    // consents.
    if (bridge.CallStatic<std::string>(kServicesClass, "getState") != "Uninitialized") {
      AskForConsents();
      return;
    }
    auto listener = bridge.CreateProxy(kListener);
    listener->On("onSuccess", [generation](const engine::NativeArgs&) {
      if (generation == generation_ && _instance) _instance->AskForConsents();
      return engine::NativeValue{};
    });
    listener->On("onFailure", [generation](const engine::NativeArgs& args) {
      // The start stays unfinished: waiting events are never sent.
      if (generation == generation_)
        engine::GetLog().Error("MotraAnalyticsWrapper.Init: " + engine::NativeArg<std::string>(args, 0));
      return engine::NativeValue{};
    });
    bridge.CallStatic(kServicesClass, "initialize", engine::NativeObjectRef(listener));
  } catch (const std::exception& e) {
    engine.log().Error(std::string("MotraAnalyticsWrapper.Init: ") + e.what());
  }
}

void MotraAnalyticsWrapper::AskForConsents() {
  auto& bridge = engine::GetNativeBridge();
  const int generation = generation_;
  auto listener = bridge.CreateProxy(kListener);
  listener->On("onConsents", [generation](const engine::NativeArgs& args) {
    // Also guards the instance pointer used below, which a reset empties.
    if (generation != generation_ || !_instance) return engine::NativeValue{};
    const auto ids = engine::NativeArg<std::vector<std::string>>(args, 0);
    std::string text = "[MotraAnalytics] Required Consents:\n";
    for (const auto& id : ids) text += id + "\n";
    Log(text);
    for (const auto& id : ids) {
      // Passes false, a refusal. Other required consents are listed in the log and left
      // unanswered.
      if (id == "PIPL") engine::GetNativeBridge().CallStatic(kServicesClass, "provideOptInConsent", id, false);
    }
    _instance->Complete();
    return engine::NativeValue{};
  });
  listener->On("onConsentCheckError", [generation](const engine::NativeArgs& args) {
    if (generation != generation_ || !_instance) return engine::NativeValue{};
    Log("[MotraAnalytics] " + engine::NativeArg<std::string>(args, 0));
    // A failed consent check still finishes the start, so the waiting events are sent.
    _instance->Complete();
    return engine::NativeValue{};
  });
  try {
    bridge.CallStatic(kServicesClass, "requiredConsents", engine::NativeObjectRef(listener));
  } catch (const std::exception& e) {
    // A throw here is logged without completing the start, so events go on waiting.
    engine::GetLog().Error(std::string("MotraAnalyticsWrapper.Init: ") + e.what());
  }
}

void MotraAnalyticsWrapper::Complete() {
  Log("[MotraAnalytics] SDK Initialized");
  // Set before the queue is sent, so that an event tracked from now on goes out directly.
  initialized_source_ = true;
  // Taken out of the member first, so that the loop does not run over a list that could change
  // under it; clear then gives the moved-from vector a known state.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (const auto& [name, parameters] : waiting) Send(name, parameters);
}

void MotraAnalyticsWrapper::TrackCustomEvent(const std::string& event_name, std::optional<nlohmann::json> parameters) {
  // Parameters that are absent or not a JSON object, such as an array, become an empty object.
  nlohmann::json map = parameters && parameters->is_object() ? *parameters : nlohmann::json::object();
  // An optional without a value compares unequal to true, so an unfinished start leads to the
  // queue.
  if (initialized_source_ == true) {
    Send(event_name, map);
  } else {
    waiting_.emplace_back(event_name, std::move(map));
  }
}

void MotraAnalyticsWrapper::Send(const std::string& event_name, const nlohmann::json& parameters) {
  if (event_name.empty()) return;
  Log("[MotraAnalytics] Tracking event: " + event_name + ", with parameters: \n " + parameters.dump(4));
  // Caught for each event, so that one failing call does not keep the rest of the queue from being
  // sent.
  try {
    engine::GetNativeBridge().CallStatic(kServicesClass, "customEvent", event_name, parameters.dump());
  } catch (const std::exception& e) {
    engine::GetLog().Error("MotraAnalyticsWrapper.TrackCustomEvent: " + std::string(e.what()));
  }
}

void MotraAnalyticsWrapper::ResetForTests() {
  _instance.reset();
  initialized_source_.reset();
  // Cuts off callbacks of the run that has just ended.
  ++generation_;
}

}  // namespace Kestrova
