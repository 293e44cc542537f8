#pragma once

#include "club/ui/aspect_driven_layout.h"
#include "engine/math/vector3.h"
#include "engine/scene_event.h"

namespace engine {
class Object;
}

namespace Kestrova::Subscription::UI {

// Scales its target between two factors by the screen's aspect, on the chosen axes (the others
// keep the scale the target had at creation).
class AspectRatioScaler : public AspectDrivenLayout {
  ENGINE_CLASS(AspectRatioScaler, AspectDrivenLayout)

 public:
  engine::Handle<engine::Object> targetTransform;
  float scaleAtNarrowestResolution = 1;
  float scaleAtWidestResolution = 0.6f;
  bool x = true;
  bool y = true;
  bool z = true;
  engine::SceneEvent onScaleChanged;
  engine::Vector3 initialScale{1, 1, 1};
  engine::Vector3 newScale{1, 1, 1};

  static void Describe(engine::ComponentBuilder<AspectRatioScaler>& d);

 protected:
  void OnCreate() override;
  bool HasTarget() const override { return static_cast<bool>(targetTransform); }
  void Apply(float t) override;
};

}  // namespace Kestrova::Subscription::UI
