/*
 * Connects an element's disable to calls set up in scene data: Describe exposes the event as
 * "action", and the disable hook invokes it with no arguments.
 */
#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// Raises `action` whenever its element becomes inactive.
class ActionOnDisable : public engine::Component {
  ENGINE_CLASS(ActionOnDisable, engine::Component)

 public:
  engine::SceneEvent action;

  static void Describe(engine::ComponentBuilder<ActionOnDisable>& d) { d.Field("action", &ActionOnDisable::action); }

 protected:
  void OnDisabled() override { action.Invoke(); }
};

}  // namespace Kestrova::Subscription::UI
