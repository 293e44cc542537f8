/*
 * Falls back to the current width and height without an override.
 */
#include "engine/screen.h"

namespace engine {

ScreenRect Screen::safeArea() const {
  if (safeArea_) return *safeArea_;
  return ScreenRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
