#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace Kestrova::Subscription::UI {

// Raises `onChanged` whenever the rectangle of its object changes size (scene data binds it, for
// example, to the Execute of a matching helper).
class OnRectTransformDimensionsChanged : public engine::Component {
  ENGINE_CLASS(OnRectTransformDimensionsChanged, engine::Component)

 public:
  engine::SceneEvent onChanged;

  static void Describe(engine::ComponentBuilder<OnRectTransformDimensionsChanged>& d);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int listener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
