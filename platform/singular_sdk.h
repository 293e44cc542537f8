#pragma once

#include <mutex>
#include <string>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the attribution SDK's engine component. Records every call; keeps the
// "tracking stopped" state:
//   setSessionTimeout(seconds), setCredentials(key, secret), limitDataSharing(on), trackingUnder13(),
//   initializeSingularSDK(), stopAllTracking(), resumeAllTracking(), isAllTrackingStopped() -> bool,
//   event(name), eventWithArgs(name, [key1, value1, ...]), adRevenue([field1, value1, ...]),
//   setCustomUserId(id), unsetCustomUserId(),
//   getSingularAPIKey() -> string, getSingularAPISecret() -> string (the credentials set, "" before)
// A test may unregister it from the bridge: the SDK's component is then missing.
class SingularSdk : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.singular.unity.SingularSDK";

  SingularSdk();
  bool trackingStopped() const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  mutable std::mutex mutex_;
  bool tracking_stopped_ = false;
  std::string api_key_;
  std::string api_secret_;
};

}  // namespace platform
