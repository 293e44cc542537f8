#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// Shows one of two layouts of special-content text by the main camera's aspect: the first at or
// above the trigger, the second below it. It looks again when the aspect or the orientation changes.
class SpecialContentTextGroup : public engine::Component {
  ENGINE_CLASS(SpecialContentTextGroup, engine::Component)

 public:
  // False only in the editor, where the layout is looked at every frame.
  static bool onAspectChange;

  engine::Handle<engine::RectTransform> targetTransform;
  float AspectRatioTrigger = 1;
  engine::Handle<engine::Object> sizeDeltaOne;
  engine::Handle<engine::Object> sizeDeltaTwo;
  float previousAspect = 0;

  static void Describe(engine::ComponentBuilder<SpecialContentTextGroup>& d);

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::Camera> camera_;
  int orientationListener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
