#pragma once

#include <mutex>
#include <string>

#include "platform/recording_native_class.h"

namespace platform {

// A tiny native library that shows the shape the stand-ins take (and that the bridge's tests use):
//   static getInstance(activity)       -> its bridge object
//   setEventObjectName(name)           -> later events go to the scene object `name`
//   echo(text) -> text;  add(int a, int b) -> a + b
//   ping()                             -> message "OnNativeEvent" with "pong", from a native thread
//   setListener(proxy); notifyListener(text) -> proxy.onEvent(text), from a native thread
class EchoNativeLibrary : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.kestrova.standin.EchoLibrary";

  EchoNativeLibrary();

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  std::mutex mutex_;
  std::string event_object_;
  engine::NativeObjectRef listener_;
};

}  // namespace platform
