/*
 * Routes calls made by class name or on an object to the registered native code, and turns an
 * empty optional, the sign of an unknown member, into a log line and a null value. The header's
 * templates convert arguments and results around the methods here. One mutex guards the class map,
 * the activity and both sinks. Each is copied out under the lock and used after its release, so
 * libraries and sinks can call back into the bridge without a deadlock. Messages travel the other
 * way, from native code to the sink, through the dispatcher if there is one.
 */
#include "engine/native_bridge.h"

#include <iostream>

namespace engine {

namespace {

// The activity of the running game: it answers its application context.
class ActivityObject : public NativeObject {
 public:
  ActivityObject()
      : NativeObject(NativeBridge::kActivityClass),
        context_(std::make_shared<NativeObject>(NativeBridge::kContextClass)) {}

  // Hands out the same context object on each call, so fields set on it are still there the next
  // time.
  std::optional<NativeValue> Invoke(NativeBridge&, const std::string& method, const NativeArgs&) override {
    if (method == "getApplicationContext") return NativeValue(context_);
    return std::nullopt;
  }

 private:
  NativeObjectRef context_;
};

}  // namespace

// The default activity lets "currentActivity" answer before SetCurrentActivity is called. The
// dispatcher is not owned and must outlive the bridge's use of it.
NativeBridge::NativeBridge(MainThreadDispatcher* dispatcher)
    : activity_(std::make_shared<ActivityObject>()), dispatcher_(dispatcher) {}

void NativeBridge::RegisterClass(const std::string& class_name, std::shared_ptr<NativeClass> native_class) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (native_class) {
    classes_[class_name] = std::move(native_class);
  } else {
    // A null class removes the name, so the map holds no null entries and FindClass returns null
    // only for unknown names.
    classes_.erase(class_name);
  }
}

void NativeBridge::UnregisterClass(const std::string& class_name) {
  std::lock_guard<std::mutex> lock(mutex_);
  classes_.erase(class_name);
}

// The returned pointer shares ownership, so a class unregistered in the middle of a call lives
// until that call ends.
std::shared_ptr<NativeClass> NativeBridge::FindClass(const std::string& class_name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = classes_.find(class_name);
  return it == classes_.end() ? nullptr : it->second;
}

// Replaces classes already registered under the same names, so one set by hand must be registered
// after this call to win.
void NativeBridge::InstallRegisteredClasses(const ClassRegistry& registry) {
  for (const std::string& name : registry.ImplementersOf<NativeClass>()) {
    RegisterClass(name, std::shared_ptr<NativeClass>(registry.Create<NativeClass>(name)));
  }
}

NativeValue NativeBridge::CallStaticWith(const std::string& class_name, const std::string& method,
                                         const NativeArgs& args) {
  auto native_class = FindClass(class_name);
  if (!native_class) {
    Log("NativeBridge - no native class " + class_name + " (call of " + method + ")");
    return {};
  }
  auto result = native_class->InvokeStatic(*this, method, args);
  // A method without a result must still answer a null NativeValue; an empty optional would be
  // logged as a missing method.
  if (!result) {
    Log("NativeBridge - no static method " + class_name + "." + method);
    return {};
  }
  return std::move(*result);
}

NativeValue NativeBridge::CallWith(const NativeObjectRef& object, const std::string& method, const NativeArgs& args) {
  if (!object) throw NativeException("NativeBridge - call of " + method + " on a null object");
  auto result = object->Invoke(*this, method, args);
  if (!result) {
    Log("NativeBridge - no method " + object->ClassName() + "." + method);
    return {};
  }
  return std::move(*result);
}

NativeValue NativeBridge::GetStaticValue(const std::string& class_name, const std::string& field) {
  // Tested before the class map, so the activity is found even with no class registered under
  // kPlayerClass, and a registered one cannot override this field.
  if (class_name == kPlayerClass && field == "currentActivity") return CurrentActivity();
  auto native_class = FindClass(class_name);
  if (!native_class) {
    Log("NativeBridge - no native class " + class_name + " (field " + field + ")");
    return {};
  }
  auto result = native_class->GetStaticField(*this, field);
  if (!result) {
    Log("NativeBridge - no static field " + class_name + "." + field);
    return {};
  }
  return std::move(*result);
}

NativeObjectRef NativeBridge::NewObjectWith(const std::string& class_name, const NativeArgs& args) {
  auto native_class = FindClass(class_name);
  if (!native_class) {
    Log("NativeBridge - no native class " + class_name + " (new object)");
    return nullptr;
  }
  return native_class->Construct(*this, class_name, args);
}

std::shared_ptr<NativeProxy> NativeBridge::CreateProxy(const std::string& interface_name,
                                                       NativeProxy::Fallback fallback) {
  return std::make_shared<NativeProxy>(interface_name, std::move(fallback));
}

NativeObjectRef NativeBridge::CurrentActivity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return activity_;
}

void NativeBridge::SetCurrentActivity(NativeObjectRef activity) {
  std::lock_guard<std::mutex> lock(mutex_);
  activity_ = std::move(activity);
}

void NativeBridge::SendMessage(const std::string& object, const std::string& method, const std::string& arg) {
  // The strings are captured by value because a posted message runs after the caller's arguments
  // may be gone. The bridge is captured as a bare pointer and must outlive its queued messages.
  auto deliver = [this, object, method, arg] {
    MessageSink sink;
    {
      // The sink is read at delivery, not at sending, so a sink set while a message waits in the
      // queue still receives it.
      std::lock_guard<std::mutex> lock(mutex_);
      sink = message_sink_;
    }
    if (sink) {
      sink(object, method, arg);
    } else {
      Log("NativeBridge - message " + method + " to " + object + " dropped: no message sink");
    }
  };
  if (dispatcher_) {
    dispatcher_->Post(std::move(deliver));
  } else {
    deliver();
  }
}

void NativeBridge::SetMessageSink(MessageSink sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  message_sink_ = std::move(sink);
}

void NativeBridge::SetLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  log_sink_ = std::move(sink);
}

// Takes mutex_ itself, so it must not be called with that lock held: std::mutex is not recursive.
void NativeBridge::Log(const std::string& line) const {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = log_sink_;
  }
  if (sink) {
    sink(line);
  } else {
    std::cerr << line << '\n';
  }
}

}  // namespace engine
