#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/class_registry.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/native_class.h"
#include "engine/native_object.h"
#include "engine/native_proxy.h"
#include "engine/native_value.h"

namespace engine {

// The seam to native code: static calls on named classes, objects they hand back, instance calls
// on those, proxies the native side calls back, the current activity, and messages from native code
// to named scene objects. Native libraries are classes registered by name (the stand-ins register
// through the class registry as implementers of NativeClass). A call of an unknown class or method
// answers the default value of its result and logs a line; a failure raised by a library reaches
// the caller as NativeException.
class NativeBridge {
 public:
  using MessageSink =
      std::function<void(const std::string& object, const std::string& method, const std::string& arg)>;
  using LogSink = std::function<void(const std::string& line)>;

  // The player class whose static field "currentActivity" holds the activity.
  static constexpr const char* kPlayerClass = "engine.player.GamePlayer";
  static constexpr const char* kActivityClass = "android.app.Activity";
  static constexpr const char* kContextClass = "android.content.Context";

  // With a dispatcher, messages from native code reach the sink on the main thread (in the next
  // RunPending); without one they reach it on the sending thread.
  explicit NativeBridge(MainThreadDispatcher* dispatcher = nullptr);

  void RegisterClass(const std::string& class_name, std::shared_ptr<NativeClass> native_class);
  void UnregisterClass(const std::string& class_name);
  std::shared_ptr<NativeClass> FindClass(const std::string& class_name) const;
  template <class T>
  std::shared_ptr<T> FindClassAs(const std::string& class_name) const {
    return std::dynamic_pointer_cast<T>(FindClass(class_name));
  }
  // Registers a new instance of every NativeClass implementer of the registry under its name.
  void InstallRegisteredClasses(const ClassRegistry& registry = ClassRegistry::Global());

  template <class R = void, class... A>
  R CallStatic(const std::string& class_name, const std::string& method, A&&... args) {
    return FromNativeValue<R>(CallStaticWith(class_name, method, {ToNativeValue(std::forward<A>(args))...}));
  }
  NativeValue CallStaticWith(const std::string& class_name, const std::string& method, const NativeArgs& args);

  // An instance call; a null object fails with NativeException.
  template <class R = void, class... A>
  R Call(const NativeObjectRef& object, const std::string& method, A&&... args) {
    return FromNativeValue<R>(CallWith(object, method, {ToNativeValue(std::forward<A>(args))...}));
  }
  NativeValue CallWith(const NativeObjectRef& object, const std::string& method, const NativeArgs& args);

  template <class R>
  R GetStatic(const std::string& class_name, const std::string& field) {
    return FromNativeValue<R>(GetStaticValue(class_name, field));
  }
  NativeValue GetStaticValue(const std::string& class_name, const std::string& field);

  // A new object of a registered class (none, with a log line, for an unknown class).
  template <class... A>
  NativeObjectRef NewObject(const std::string& class_name, A&&... args) {
    return NewObjectWith(class_name, {ToNativeValue(std::forward<A>(args))...});
  }
  NativeObjectRef NewObjectWith(const std::string& class_name, const NativeArgs& args);

  std::shared_ptr<NativeProxy> CreateProxy(const std::string& interface_name,
                                           NativeProxy::Fallback fallback = {});

  // The activity the game runs in; its "getApplicationContext" answers the application context.
  NativeObjectRef CurrentActivity() const;
  void SetCurrentActivity(NativeObjectRef activity);

  // Native code answering the game: a message to the scene object named `object`. Any thread.
  void SendMessage(const std::string& object, const std::string& method, const std::string& arg);
  void SetMessageSink(MessageSink sink);
  void SetLogSink(LogSink sink);
  void Log(const std::string& line) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<NativeClass>> classes_;
  NativeObjectRef activity_;
  MainThreadDispatcher* dispatcher_;
  MessageSink message_sink_;
  LogSink log_sink_;
};

}  // namespace engine
