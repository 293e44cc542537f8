#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/culture_info.h"
#include "engine/number_styles.h"

namespace engine {

// A strict parser of number texts over a culture's symbols: the whole text must be a number in the
// allowed styles, or the parse fails with a message (a text with anything left over fails).
class NumberParser {
 public:
  static bool TryParseInt(std::string_view text, const CultureInfo& culture, int& value,
                          std::string* error = nullptr, NumberStyles styles = NumberStyles::Integer);
  static bool TryParseLong(std::string_view text, const CultureInfo& culture, std::int64_t& value,
                           std::string* error = nullptr, NumberStyles styles = NumberStyles::Integer);
  // Also accepts the culture's NaN and infinity symbols; values beyond the range give infinity.
  static bool TryParseDouble(std::string_view text, const CultureInfo& culture, double& value,
                             std::string* error = nullptr,
                             NumberStyles styles = NumberStyles::FloatAndThousands);
  // The double parse narrowed to float.
  static bool TryParseFloat(std::string_view text, const CultureInfo& culture, float& value,
                            std::string* error = nullptr,
                            NumberStyles styles = NumberStyles::FloatAndThousands);

  static constexpr const char* kFormatError = "Input string was not in a correct format.";
  static constexpr const char* kOverflowError = "Value was either too large or too small.";
};

}  // namespace engine
