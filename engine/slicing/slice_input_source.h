#pragma once

#include "engine/math/vector2.h"

namespace engine::slicing {

// Something other than the pointer that drives a slicing controller (a dragged cutting tool).
class SliceInputSource {
 public:
  virtual ~SliceInputSource() = default;
  // The world point that cuts this frame.
  virtual Vector2 SliceInputPosition() const = 0;
  // Whether it cuts now (a tool only while it is dragged).
  virtual bool SliceInputHeld() const = 0;
};

}  // namespace engine::slicing
