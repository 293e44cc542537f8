#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// Colours written as in HTML: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case;
// a missing alpha is opaque) or one of the names red, cyan, blue, darkblue, lightblue, purple, yellow,
// lime, fuchsia, white, silver, grey (also gray), black, orange, brown, maroon, green, olive, navy,
// teal, aqua and magenta (any case).
class HtmlColor {
 public:
  // False, with `color` untouched, for anything else (an empty string, no "#" before digits, a
  // wrong number of digits, a non-hex digit, an unknown name).
  static bool TryParseHtmlString(std::string_view text, Color& color);

  // "RRGGBB" and "RRGGBBAA" in upper-case hex, without "#"; each channel clamped to 0..1 and
  // rounded to the nearest byte.
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
