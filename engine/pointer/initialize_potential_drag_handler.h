#pragma once

#include "engine/pointer/pointer_event_data.h"

namespace engine {

// Implemented by components that want to know when a press may turn into a drag: called when the
// pointer goes down, before it has moved (a scroll view stops its glide here).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

}  // namespace engine
