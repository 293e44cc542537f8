#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/native_object.h"

namespace engine {

// An object of ours that the native side holds as an implementation of one of its listener
// interfaces and calls back, on whatever thread it likes. Each method name maps to a C++
// callback; a method without a callback goes to the fallback, or answers nothing.
class NativeProxy : public NativeObject {
 public:
  using Method = std::function<NativeValue(const NativeArgs& args)>;
  using Fallback = std::function<NativeValue(const std::string& method, const NativeArgs& args)>;

  explicit NativeProxy(std::string interface_name, Fallback fallback = {});

  const std::string& InterfaceName() const { return ClassName(); }

  void On(const std::string& method, Method callback);
  // Called by the native side.
  std::optional<NativeValue> Invoke(NativeBridge& bridge, const std::string& method,
                                    const NativeArgs& args) override;
  // The same without a bridge at hand.
  NativeValue Invoke(const std::string& method, const NativeArgs& args);

 private:
  std::mutex mutex_;
  std::map<std::string, Method> methods_;
  Fallback fallback_;
};

}  // namespace engine
