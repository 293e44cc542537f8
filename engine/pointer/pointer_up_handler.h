#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take the release of a press their object took (wherever it is released).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

}  // namespace engine
