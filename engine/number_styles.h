/*
 * Describes which parts a number text may have as bit flags, which callers join with operator| and
 * readers test with HasStyle.
 */
#pragma once

#include <cstdint>

namespace engine {

// What a number text may contain besides digits.
enum class NumberStyles : std::uint32_t {
  None = 0,
  AllowLeadingWhite = 1 << 0,
  AllowTrailingWhite = 1 << 1,
  AllowLeadingSign = 1 << 2,
  AllowTrailingSign = 1 << 3,
  AllowParentheses = 1 << 4,
  AllowDecimalPoint = 1 << 5,
  AllowThousands = 1 << 6,
  AllowExponent = 1 << 7,
  AllowCurrencySymbol = 1 << 8,

  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
  Float = Integer | AllowDecimalPoint | AllowExponent,
  // The default for floating-point texts.
  FloatAndThousands = Float | AllowThousands,
  Any = Number | AllowParentheses | AllowExponent | AllowCurrencySymbol,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// True when the two share at least one bit, so a combined flag does not mean that all its parts
// are set: HasStyle(Integer, Number) holds, though Integer is 7 and Number is 111.
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
  return (static_cast<std::uint32_t>(styles) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace engine
