#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova {

// Marks the intro scene; no behaviour.
class IntroSceneController : public engine::Component {
  ENGINE_CLASS(IntroSceneController, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<IntroSceneController>&) {}
};

}  // namespace Kestrova
