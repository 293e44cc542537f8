#pragma once

#include "engine/camera.h"
#include "engine/math/vector3.h"
#include "framework/vantor_input.h"

namespace Vantor {

// The pointer's position in the world of the main camera (its screen position without one).
inline engine::Vector3 PointerWorld() {
  const engine::Vector3 screen = VantorInput::Position();
  const engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0)) : screen;
}

}  // namespace Vantor
