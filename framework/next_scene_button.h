#pragma once

#include "engine/component.h"
#include "engine/pointer/collider_pointer_listener.h"

namespace Vantor {

// A plain button that goes on along the scene road: pressing its circle area loads the next scene.
class NextSceneButton : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(NextSceneButton, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<NextSceneButton>&) {}

  void OnColliderPressed() override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
