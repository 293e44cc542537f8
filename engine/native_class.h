#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/native_object.h"
#include "engine/native_value.h"

namespace engine {

class NativeBridge;

// A class of a native library as the bridge sees it: static methods, static fields and
// construction of its objects. Stand-in libraries derive from it and register by class name.
class NativeClass : public std::enable_shared_from_this<NativeClass> {
 public:
  virtual ~NativeClass() = default;

  // None when the class has no such static method.
  virtual std::optional<NativeValue> InvokeStatic(NativeBridge& bridge, const std::string& method,
                                                  const NativeArgs& args);
  virtual std::optional<NativeValue> GetStaticField(NativeBridge& bridge, const std::string& field);
  // A new object of this class; the default is a plain object that holds fields.
  virtual NativeObjectRef Construct(NativeBridge& bridge, const std::string& class_name,
                                    const NativeArgs& args);
};

}  // namespace engine
