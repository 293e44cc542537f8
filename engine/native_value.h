#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;
using NativeObjectRef = std::shared_ptr<NativeObject>;

// A value crossing the native bridge: nothing (null), a Java-like primitive, a string, an array of
// strings or a native object.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                 std::string, std::vector<std::string>, NativeObjectRef>;
using NativeArgs = std::vector<NativeValue>;

// A failure raised on the native side; it reaches the caller of the bridge call.
class NativeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
NativeValue ToNativeValue(T&& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, NativeValue>) {
    return value;
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return std::monostate{};
  } else if constexpr (std::is_same_v<D, bool>) {
    return value;
  } else if constexpr (std::is_integral_v<D>) {
    if constexpr (sizeof(D) <= 4) {
      return static_cast<std::int32_t>(value);
    } else {
      return static_cast<std::int64_t>(value);
    }
  } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
    return value;
  } else if constexpr (std::is_convertible_v<D, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, std::vector<std::string>>) {
    return value;
  } else {
    // Any shared pointer to a native object (or a subclass).
    return NativeObjectRef(value);
  }
}

// Reads a value as T; a value of another kind gives T's default (integers and floats widen).
template <class T>
T FromNativeValue(const NativeValue& value) {
  if constexpr (std::is_void_v<T>) {
    return;
  } else if constexpr (std::is_same_v<T, NativeValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, NativeObjectRef>) {
    if (auto* object = std::get_if<NativeObjectRef>(&value)) return *object;
    return nullptr;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if (auto* v = std::get_if<std::int64_t>(&value)) return *v;
    if (auto* v = std::get_if<std::int32_t>(&value)) return *v;
    return 0;
  } else if constexpr (std::is_same_v<T, double>) {
    if (auto* v = std::get_if<double>(&value)) return *v;
    if (auto* v = std::get_if<float>(&value)) return *v;
    return 0.0;
  } else {
    if (auto* v = std::get_if<T>(&value)) return *v;
    return T{};
  }
}

// The argument at `index`, read as T (the default when missing).
template <class T>
T NativeArg(const NativeArgs& args, std::size_t index) {
  if (index >= args.size()) return T{};
  return FromNativeValue<T>(args[index]);
}

}  // namespace engine
