/*
 * Keeps an object's fields in a map behind a mutex, so several threads may read and write them.
 */
#include "engine/native_object.h"

namespace engine {

NativeObject::NativeObject(std::string class_name) : class_name_(std::move(class_name)) {}

std::optional<NativeValue> NativeObject::Invoke(NativeBridge&, const std::string&, const NativeArgs&) {
  return std::nullopt;
}

void NativeObject::SetField(const std::string& name, NativeValue value) {
  std::lock_guard<std::mutex> lock(mutex_);
  fields_[name] = std::move(value);
}

// Returns a copy made under the lock. An unset field reads as null, and HasField tells it from one
// set to null.
NativeValue NativeObject::GetField(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = fields_.find(name);
  return it == fields_.end() ? NativeValue{} : it->second;
}

bool NativeObject::HasField(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fields_.count(name) != 0;
}

}  // namespace engine
