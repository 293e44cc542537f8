#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take a pointer going down on their object (or a child without a handler of its own).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

}  // namespace engine
