#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/text/text_anchor.h"

namespace engine {

class Font;

// Lines longer than the box either wrap at spaces (a word longer than the box breaks between its
// characters) or run on past the box.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Lines below the box are either left out or drawn anyway.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// How a text is laid out. Units are pixels at the font size; y grows upwards.
struct TextSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  bool bold = false;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Multiplies the distance from one baseline to the next.
  float lineSpacing = 1.0f;
  // Tags are read (see RichText); otherwise the text is drawn as written.
  bool richText = true;
  // The box, by its bottom-left corner and size.
  Rect rect;
};

}  // namespace engine
