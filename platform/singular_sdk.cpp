/*
 * Answers the SDK's calls from a small state: the tracking flag and the credentials set last.
 * Calls that read the state return it, and the others get an empty value, which still marks the
 * method as known.
 */
#include "platform/singular_sdk.h"

#include "engine/class_registry.h"
#include "engine/native_bridge.h"

ENGINE_REGISTER_CLASS(platform::SingularSdk, platform::SingularSdk::kClassName, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::SingularSdk, "SingularSDK")

namespace platform {

SingularSdk::SingularSdk() : RecordingNativeClass(kClassName) {}

bool SingularSdk::trackingStopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tracking_stopped_;
}

std::optional<engine::NativeValue> SingularSdk::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                       const engine::NativeArgs& args, bool on_instance) {
  // This mutex_ is the class's own, apart from the private one of the base, and lets
  // trackingStopped be read from another thread.
  std::lock_guard<std::mutex> lock(mutex_);
  if (method == "isAllTrackingStopped") return engine::NativeValue(tracking_stopped_);
  if (method == "stopAllTracking") tracking_stopped_ = true;
  if (method == "resumeAllTracking") tracking_stopped_ = false;
  // With fewer than two arguments both credentials stay as they were.
  if (method == "setCredentials" && args.size() >= 2) {
    api_key_ = engine::NativeArg<std::string>(args, 0);
    api_secret_ = engine::NativeArg<std::string>(args, 1);
  }
  if (method == "getSingularAPIKey") return engine::NativeValue(api_key_);
  if (method == "getSingularAPISecret") return engine::NativeValue(api_secret_);
  return engine::NativeValue{};
}

}  // namespace platform
