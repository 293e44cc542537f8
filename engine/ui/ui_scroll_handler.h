#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by UI components that take the mouse wheel over them: `event.delta` is the wheel's
// movement in this frame (positive y: away from the user), `event.position` the mouse position.
class UiScrollHandler {
 public:
  virtual ~UiScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
