/*
 * Answers the start and consent calls of a services plugin through a listener, with the outcome
 * that the Script methods set beforehand. Answer settles the callback's name and arguments at the
 * time of the call, then posts the delivery to the engine's dispatcher, so later scripting leaves
 * a pending answer as it was. All state is guarded by mutex_.
 */
#include "platform/motra_services.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

ENGINE_REGISTER_CLASS(platform::MotraServices, platform::MotraServices::kClassName, engine::NativeClass)

namespace platform {

MotraServices::MotraServices() : RecordingNativeClass(kClassName) {}

void MotraServices::ScriptDelay(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_ = seconds;
}

void MotraServices::ScriptStartFailure(std::string message) {
  std::lock_guard<std::mutex> lock(mutex_);
  start_failure_ = std::move(message);
}

void MotraServices::ScriptRequiredConsents(std::vector<std::string> ids) {
  std::lock_guard<std::mutex> lock(mutex_);
  required_consents_ = std::move(ids);
}

void MotraServices::ScriptConsentCheckError(std::string message) {
  std::lock_guard<std::mutex> lock(mutex_);
  consent_check_error_ = std::move(message);
}

std::optional<engine::NativeValue> MotraServices::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                         const engine::NativeArgs& args, bool on_instance) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (method == "getState") return engine::NativeValue(std::string(started_ ? "Initialized" : "Uninitialized"));
  if (method != "initialize" && method != "requiredConsents") return engine::NativeValue{};
  auto listener = std::dynamic_pointer_cast<engine::NativeProxy>(engine::NativeArg<engine::NativeObjectRef>(args, 0));
  // Without a proxy as first argument nothing is posted, and an initialize call leaves the state
  // unchanged.
  if (!listener) return engine::NativeValue{};
  engine::NativeBridge* owner = &bridge;
  std::string callback;
  engine::NativeArgs answer;
  if (method == "initialize") {
    if (start_failure_) {
      callback = "onFailure";
      answer = {engine::NativeValue(*start_failure_)};
    } else {
      // The state changes here, ahead of the callback: with a delay of 2 seconds, getState says
      // "Initialized" while onSuccess is still pending.
      started_ = true;
      callback = "onSuccess";
    }
  } else if (consent_check_error_) {
    callback = "onConsentCheckError";
    answer = {engine::NativeValue(*consent_check_error_)};
  } else {
    callback = "onConsents";
    answer = {engine::NativeValue(required_consents_)};
  }
  // The captured shared pointer keeps the listener alive until delivery. The bridge is held as a
  // plain pointer, so it must outlive the delay.
  engine::Engine::Current().dispatcher().PostAfter(
      delay_, [owner, listener, callback, answer] { listener->Invoke(*owner, callback, answer); });
  return engine::NativeValue{};
}

}  // namespace platform
