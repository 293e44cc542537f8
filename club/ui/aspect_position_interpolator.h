/*
 * Supplies the target check and the position blend that the base class's frame loop calls.
 */
#pragma once

#include "club/ui/aspect_driven_layout.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Places its target between two anchored positions by the screen's aspect.
class AspectPositionInterpolator : public AspectDrivenLayout {
  ENGINE_CLASS(AspectPositionInterpolator, AspectDrivenLayout)

 public:
  engine::Handle<engine::RectTransform> targetTransform;
  engine::Vector2 positionAtNarrowestResolution;
  engine::Vector2 positionAtWidestResolution;
  // An axis switched off keeps the target's current coordinate, so other code can drive it.
  bool affectX = true;
  bool affectY = true;

  static void Describe(engine::ComponentBuilder<AspectPositionInterpolator>& d);

 protected:
  // An empty target makes the base class skip the frame before Apply.
  bool HasTarget() const override { return static_cast<bool>(targetTransform); }
  void Apply(float t) override;
};

}  // namespace Kestrova::Subscription::UI
