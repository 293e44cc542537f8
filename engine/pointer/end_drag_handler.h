#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take the end of a drag (the pointer lifted).
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
