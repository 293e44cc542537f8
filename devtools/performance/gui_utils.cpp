/*
 * Draws outlined text as five overlapping labels: four shifted copies in the outline colour, then
 * the text itself.
 */
#include "devtools/performance/gui_utils.h"

#include "engine/engine.h"

namespace Kestrova::Utils {

// The overlay's y grows downwards: "down" is one unit more.
void GUIUtils::OutlinedLabel(const engine::Rect& _position, std::string_view _text,
                             engine::DebugLabelStyle& _text_style, const engine::Color& _outline_color) {
  engine::DebugOverlay& overlay = engine::Engine::Current().GetModule<engine::DebugOverlay>();
  // The caller's style is changed in place, so its colour is kept here and put back before the
  // last label, which has to come last to cover the middle of the four copies.
  const engine::Color normal = _text_style.textColor;
  _text_style.textColor = _outline_color;
  const engine::Rect& p = _position;
  overlay.Label(engine::Rect(p.x - 1, p.y, p.width, p.height), _text, _text_style);
  overlay.Label(engine::Rect(p.x + 1, p.y, p.width, p.height), _text, _text_style);
  overlay.Label(engine::Rect(p.x, p.y + 1, p.width, p.height), _text, _text_style);
  overlay.Label(engine::Rect(p.x, p.y - 1, p.width, p.height), _text, _text_style);
  _text_style.textColor = normal;
  overlay.Label(p, _text, _text_style);
}

}  // namespace Kestrova::Utils
