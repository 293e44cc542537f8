/*
 * Gives the behaviour of a native class that overrides nothing: static lookups answer none, which
 * the bridge logs as missing, and construction yields a plain field holder.
 */
#include "engine/native_class.h"

#include <memory>

namespace engine {

std::optional<NativeValue> NativeClass::InvokeStatic(NativeBridge&, const std::string&, const NativeArgs&) {
  return std::nullopt;
}

std::optional<NativeValue> NativeClass::GetStaticField(NativeBridge&, const std::string&) {
  return std::nullopt;
}

NativeObjectRef NativeClass::Construct(NativeBridge&, const std::string& class_name, const NativeArgs&) {
  return std::make_shared<NativeObject>(class_name);
}

}  // namespace engine
