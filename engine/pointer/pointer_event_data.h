#pragma once

#include "engine/handle.h"
#include "engine/math/vector2.h"

namespace engine {

class Object;

// What a pointer handler learns: which pointer, where it is and how far it moved in this step
// (screen pixels, origin bottom-left), where it went down, and the objects it is pressing and
// dragging.
struct PointerEventData {
  int pointerId = 0;  // the finger id, or kMousePointerId for the mouse
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Handle<Object> pressed;  // the object that took the press
  Handle<Object> dragged;  // the object being dragged
  bool dragging = false;
  Handle<Object> current;  // the object under the pointer now

  static constexpr int kMousePointerId = -1;
};

}  // namespace engine
