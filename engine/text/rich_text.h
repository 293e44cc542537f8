#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color32.h"

namespace engine {

// Text with its tags read into styled elements. Tags (names in any case):
//   <b>...</b>                      bold
//   <i>...</i>                      accepted; drawn upright
//   <color=#RRGGBBAA>...</color>    any HTML colour: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name,
//                                   optionally in double quotes
//   <size=N>...</size>              font size in pixels (1 to 1024)
//   <sprite index=N> or <sprite=N>  an inline picture: a square of the font size, drawn in the text's
//                                   colour; "<sprite index=N tint=1/>" (tint 0 or 1) is the same
//   <link="id">...</link>           marks the text as a link (quotes optional)
// Tags nest; a closing tag ends the latest open one of its kind, and one with nothing open is
// dropped. Anything between "<" and ">" that is not a tag above (or has a bad value) is ordinary
// text, as is a "<" without a ">".
class RichText {
 public:
  struct Element {
    char32_t code = 0;     // the character (0 for a sprite)
    int spriteIndex = -1;  // >= 0 for a sprite
    int size = 0;
    bool bold = false;
    Color32 color;
    int link = -1;  // index into links, -1 outside links
  };

  struct Parsed {
    std::vector<Element> elements;
    std::vector<std::string> links;  // ids, in order of appearance
  };

  // `richText` false: every character is an element with the base style.
  static Parsed Parse(std::string_view text, int size, bool bold, Color32 color, bool richText = true);
  // The text without its tags (sprites are left out).
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
