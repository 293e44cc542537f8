/*
 * Converts a stored variant value to the type a caller asks for. Each accessor passes value_ to
 * std::visit with a local visitor that has one overload per held type, so a new alternative needs
 * a matching case in every visitor. An empty value converts to an empty string, zero or false.
 */
#include "engine/method_arg.h"

#include <cstdlib>
#include <sstream>

namespace engine {

std::string MethodArg::AsString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int v) const { return std::to_string(v); }
    // Stream formatting gives six significant digits by default, so 0.5 becomes "0.5", where
    // std::to_string would give "0.500000".
    std::string operator()(float v) const {
      std::ostringstream out;
      out << v;
      return out.str();
    }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value_);
}

int MethodArg::AsInt() const {
  struct Visitor {
    int operator()(std::monostate) const { return 0; }
    int operator()(bool v) const { return v ? 1 : 0; }
    int operator()(int v) const { return v; }
    // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
    int operator()(float v) const { return static_cast<int>(v); }
    // Reads a leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
    int operator()(const std::string& v) const { return std::atoi(v.c_str()); }
  };
  return std::visit(Visitor{}, value_);
}

float MethodArg::AsFloat() const {
  struct Visitor {
    float operator()(std::monostate) const { return 0.0f; }
    float operator()(bool v) const { return v ? 1.0f : 0.0f; }
    float operator()(int v) const { return static_cast<float>(v); }
    float operator()(float v) const { return v; }
    float operator()(const std::string& v) const { return std::strtof(v.c_str(), nullptr); }
  };
  return std::visit(Visitor{}, value_);
}

bool MethodArg::AsBool() const {
  struct Visitor {
    bool operator()(std::monostate) const { return false; }
    bool operator()(bool v) const { return v; }
    bool operator()(int v) const { return v != 0; }
    bool operator()(float v) const { return v != 0.0f; }
    // Only these spellings count as true, so the string "2" is false although the int 2 is true.
    bool operator()(const std::string& v) const { return v == "true" || v == "True" || v == "1"; }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace engine
