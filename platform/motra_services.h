#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the engine vendor's services (core and analytics). Records every call; answers the
// awaitable calls on the main thread after the scripted delay:
//   getState()                        -> "Uninitialized" until started, then "Initialized"
//   initialize(listener)              -> listener.onSuccess() or listener.onFailure(message)
//   requiredConsents(listener)        -> listener.onConsents([ids]) or listener.onConsentCheckError(message)
//   provideOptInConsent(id, granted)  -> recorded
//   customEvent(name, json)           -> recorded
class MotraServices : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.motra.services.MotraServices";

  MotraServices();

  void ScriptDelay(double seconds);
  void ScriptStartFailure(std::string message);
  void ScriptRequiredConsents(std::vector<std::string> ids);
  void ScriptConsentCheckError(std::string message);

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  mutable std::mutex mutex_;
  double delay_ = 0;
  bool started_ = false;
  std::optional<std::string> start_failure_;
  std::vector<std::string> required_consents_;
  std::optional<std::string> consent_check_error_;
};

}  // namespace platform
