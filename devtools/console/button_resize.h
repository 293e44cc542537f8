#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Utils::Debug::Console {

// On the console's buttons: in portrait (screen narrower than tall) the button is 125 × 40 units
// each time it is enabled; in landscape its size is left alone.
class ButtonResize : public engine::Component {
  ENGINE_CLASS(ButtonResize, engine::Component)

 public:
  engine::Handle<engine::RectTransform> rt;

  static void Describe(engine::ComponentBuilder<ButtonResize>& d);

 protected:
  void OnEnabled() override;
};

}  // namespace Kestrova::Utils::Debug::Console
