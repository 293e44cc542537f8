/*
 * Connects an element's enable to calls set up in scene data: Describe exposes the event as
 * "action", and the enable hook invokes it with no arguments.
 */
#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// Raises `action` whenever its element becomes active.
class ActionOnEnable : public engine::Component {
  ENGINE_CLASS(ActionOnEnable, engine::Component)

 public:
  engine::SceneEvent action;

  static void Describe(engine::ComponentBuilder<ActionOnEnable>& d) { d.Field("action", &ActionOnEnable::action); }

 protected:
  void OnEnabled() override { action.Invoke(); }
};

}  // namespace Kestrova::Subscription::UI
