#pragma once

#include "engine/component.h"

namespace Vantor {

// Marks an object that only development builds show: it removes its object at its first frame.
class DebugInfoUI : public engine::Component {
  ENGINE_CLASS(DebugInfoUI, engine::Component)

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
