/*
 * Builds the shared bold label style once, during static initialisation, by changing weight and
 * size on a default style.
 */
#include "devtools/performance/gui_styles.h"

namespace Kestrova::Utils {

namespace {

engine::DebugLabelStyle BoldLabel(int size) {
  engine::DebugLabelStyle style;
  style.bold = true;
  style.fontSize = size;
  return style;
}

}  // namespace

const engine::DebugLabelStyle GUIStyles::label_bold_24 = BoldLabel(24);

}  // namespace Kestrova::Utils
