/*
 * Finds a callback by method name and runs it, or else the fallback; the bridge's overload
 * forwards here, so its optional is never empty and no method is logged as missing.
 */
#include "engine/native_proxy.h"

namespace engine {

NativeProxy::NativeProxy(std::string interface_name, Fallback fallback)
    : NativeObject(std::move(interface_name)), fallback_(std::move(fallback)) {}

void NativeProxy::On(const std::string& method, Method callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  methods_[method] = std::move(callback);
}

std::optional<NativeValue> NativeProxy::Invoke(NativeBridge&, const std::string& method, const NativeArgs& args) {
  return Invoke(method, args);
}

NativeValue NativeProxy::Invoke(const std::string& method, const NativeArgs& args) {
  Method callback;
  Fallback fallback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = methods_.find(method);
    if (it != methods_.end()) callback = it->second;
    fallback = fallback_;
  }
  // Copies are run outside the lock, so a callback may call On or Invoke on this proxy without a
  // deadlock.
  if (callback) return callback(args);
  if (fallback) return fallback(method, args);
  return NativeValue{};
}

}  // namespace engine
