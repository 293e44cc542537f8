/*
 * Answers a handful of simple calls and sends events back from a native thread. getInstance gives
 * the object on which the other methods work; setEventObjectName and setListener store the targets
 * that ping and notifyListener use later. Both targets are guarded by mutex_.
 */
#include "platform/echo_native_library.h"

#include "engine/class_registry.h"

ENGINE_REGISTER_CLASS(platform::EchoNativeLibrary, platform::EchoNativeLibrary::kClassName, engine::NativeClass)

namespace platform {

EchoNativeLibrary::EchoNativeLibrary() : RecordingNativeClass(kClassName) {}

std::optional<engine::NativeValue> EchoNativeLibrary::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                             const engine::NativeArgs& args, bool on_instance) {
  using engine::NativeArg;
  if (!on_instance) {
    if (method == "getInstance") return engine::NativeValue(Instance());
    return std::nullopt;
  }
  if (method == "setEventObjectName") {
    std::lock_guard<std::mutex> lock(mutex_);
    event_object_ = NativeArg<std::string>(args, 0);
    return engine::NativeValue{};
  }
  if (method == "echo") return engine::NativeValue(NativeArg<std::string>(args, 0));
  if (method == "add") return engine::NativeValue(NativeArg<std::int32_t>(args, 0) + NativeArg<std::int32_t>(args, 1));
  if (method == "ping") {
    std::string target;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The name is copied at the call, so a later setEventObjectName does not redirect a pong
      // already under way. The bridge is captured by reference and must outlive the thread's work.
      target = event_object_;
    }
    RunOnNativeThread([&bridge, target] { bridge.SendMessage(target, "OnNativeEvent", "pong"); });
    return engine::NativeValue{};
  }
  if (method == "setListener") {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = NativeArg<engine::NativeObjectRef>(args, 0);
    return engine::NativeValue{};
  }
  if (method == "notifyListener") {
    engine::NativeObjectRef listener;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      listener = listener_;
    }
    // Without a listener the call still counts as handled, but no thread work starts.
    if (listener) {
      // Read before the thread work begins, because args is only borrowed for this call.
      const std::string text = NativeArg<std::string>(args, 0);
      RunOnNativeThread([&bridge, listener, text] { listener->Invoke(bridge, "onEvent", {text}); });
    }
    return engine::NativeValue{};
  }
  return std::nullopt;
}

}  // namespace platform
