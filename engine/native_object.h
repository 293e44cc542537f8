#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/native_value.h"

namespace engine {

class NativeBridge;

// An object living on the native side: it belongs to a class, answers instance calls and holds
// fields. The plain object only holds fields; native libraries derive their own.
class NativeObject : public std::enable_shared_from_this<NativeObject> {
 public:
  explicit NativeObject(std::string class_name);
  virtual ~NativeObject() = default;

  const std::string& ClassName() const { return class_name_; }

  // None when the object has no such method (the bridge then logs and answers the default).
  virtual std::optional<NativeValue> Invoke(NativeBridge& bridge, const std::string& method,
                                            const NativeArgs& args);

  void SetField(const std::string& name, NativeValue value);
  NativeValue GetField(const std::string& name) const;
  bool HasField(const std::string& name) const;

 private:
  std::string class_name_;
  mutable std::mutex mutex_;
  std::map<std::string, NativeValue> fields_;
};

}  // namespace engine
