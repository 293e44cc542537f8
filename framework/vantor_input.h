#pragma once

#include "engine/math/vector3.h"

namespace Vantor {

// One pointer position for mouse and touch, in screen pixels.
class VantorInput {
 public:
  // The last touch position seen, (0, 0, 0) before the first touch.
  static engine::Vector3 lastPos;

  // In the editor or without touch support the mouse position; otherwise the first finger's
  // position while one is down, else the last one seen.
  static engine::Vector3 Position();
  // The first finger's position as (x, y, 0); only meaningful while a finger is down.
  static engine::Vector3 TouchPosition();
  static engine::Vector3 MousePosition();

  // Forgets the last touch position.
  static void ResetForTests() { lastPos = engine::Vector3(0, 0, 0); }
};

}  // namespace Vantor
