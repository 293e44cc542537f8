#pragma once

#include "engine/debug_overlay.h"

namespace Kestrova::Utils {

// Label styles of the debug overlay.
class GUIStyles {
 public:
  // The plain label style, bold at size 24.
  static const engine::DebugLabelStyle label_bold_24;
};

}  // namespace Kestrova::Utils
