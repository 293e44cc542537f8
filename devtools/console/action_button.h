#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Utils::Debug::Console {

// The console's hidden tap area: counts the presses of the primary pointer in a row that land
// inside its rectangle; a press outside starts the count again.
class ActionButton : public engine::Component {
  ENGINE_CLASS(ActionButton, engine::Component)

 public:
  static int actions_couted;
  engine::Handle<engine::RectTransform> rect_transform;

  static void Describe(engine::ComponentBuilder<ActionButton>& d);
  static void Reset() { actions_couted = 0; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Kestrova::Utils::Debug::Console
