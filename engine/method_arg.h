#pragma once

#include <string>
#include <variant>

namespace engine {

// The optional argument of a method called by name (messages, delayed calls, events from scene data).
class MethodArg {
 public:
  using Value = std::variant<std::monostate, bool, int, float, std::string>;

  MethodArg() = default;
  MethodArg(bool v) : value_(v) {}
  MethodArg(int v) : value_(v) {}
  MethodArg(float v) : value_(v) {}
  MethodArg(double v) : value_(static_cast<float>(v)) {}
  MethodArg(const char* v) : value_(std::string(v)) {}
  MethodArg(std::string v) : value_(std::move(v)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  const Value& value() const { return value_; }

  // Lenient conversions: a text "3" reads as 3, a number as its text, nothing as the default.
  std::string AsString() const;
  int AsInt() const;
  float AsFloat() const;
  bool AsBool() const;

 private:
  Value value_;
};

}  // namespace engine
