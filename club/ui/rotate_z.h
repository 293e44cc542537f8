#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Object;
}

namespace Kestrova::Subscription::UI {

// Spins its target about its own z axis at `anglesPerSecond` degrees per second of game time.
class RotateZ : public engine::Component {
  ENGINE_CLASS(RotateZ, engine::Component)

 public:
  engine::Handle<engine::Object> target;
  float anglesPerSecond = 1;

  static void Describe(engine::ComponentBuilder<RotateZ>& d);

 protected:
  void OnFrame() override;
};

}  // namespace Kestrova::Subscription::UI
