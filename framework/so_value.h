#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vantor {

// One value of an old shared object: its property name and its AMF3 marker with the matching value.
struct SOValue {
  static constexpr std::uint8_t TYPE_FALSE = 2;
  static constexpr std::uint8_t TYPE_TRUE = 3;
  static constexpr std::uint8_t TYPE_INTEGER = 4;
  static constexpr std::uint8_t TYPE_DOUBLE = 5;
  static constexpr std::uint8_t TYPE_STRING = 6;

  std::string key;
  std::uint8_t type = 0;
  // None for other types, and for a string reference that pointed outside the string table.
  std::optional<std::string> string_val;
  bool bool_val = false;
  int int_val = 0;
  double double_val = 0;
};

}  // namespace Vantor
