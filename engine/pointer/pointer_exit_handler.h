#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take a pointer leaving their object (for a finger also when it lifts).
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};

}  // namespace engine
