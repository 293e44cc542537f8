#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take a pointer coming over their object.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};

}  // namespace engine
