#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take a click: a press their object took, released over the same object (also after a drag by the same object).
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

}  // namespace engine
