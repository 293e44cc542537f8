#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace Kestrova::Utils::Debug {

// Raises `EnabledEvent` whenever it is enabled and `DisabledEvent` whenever it is disabled.
class EventTrigger : public engine::Component {
  ENGINE_CLASS(EventTrigger, engine::Component)

 public:
  engine::SceneEvent DisabledEvent;
  engine::SceneEvent EnabledEvent;

  static void Describe(engine::ComponentBuilder<EventTrigger>& d);

 protected:
  void OnEnabled() override { EnabledEvent.Invoke(); }
  void OnDisabled() override { DisabledEvent.Invoke(); }
};

}  // namespace Kestrova::Utils::Debug
