#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that take the start of a drag: a press on their object that moved past the drag threshold.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

}  // namespace engine
