#pragma once

#include <string_view>

#include "engine/debug_overlay.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Kestrova::Utils {

// Debug overlay drawing helpers.
class GUIUtils {
 public:
  // A label with a one-unit outline: drawn in `_outline_color` one unit left, right, down and up,
  // then in the style's own colour in place. The style's colour is restored.
  static void OutlinedLabel(const engine::Rect& _position, std::string_view _text, engine::DebugLabelStyle& _text_style,
                            const engine::Color& _outline_color);
};

}  // namespace Kestrova::Utils
