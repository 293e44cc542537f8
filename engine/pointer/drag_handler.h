#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take each step of a drag that moved (event.delta holds the step's movement).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

}  // namespace engine
