#pragma once

#include "club/ui/aspect_driven_layout.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Sizes its target between two sizes by the screen's aspect (height first, then width).
class SizeDeltaBasedOnAspectRatio : public AspectDrivenLayout {
  ENGINE_CLASS(SizeDeltaBasedOnAspectRatio, AspectDrivenLayout)

 public:
  engine::Handle<engine::RectTransform> targetTransform;
  engine::Vector2 sizeDeltaAtNarrowestResolution;
  engine::Vector2 sizeDeltaAtWidestResolution;
  bool affectWidth = true;
  bool affectHeight = true;

  static void Describe(engine::ComponentBuilder<SizeDeltaBasedOnAspectRatio>& d);

 protected:
  // In the editor it follows every frame.
  bool onAspectChange() const override;
  bool HasTarget() const override { return static_cast<bool>(targetTransform); }
  void Apply(float t) override;
};

}  // namespace Kestrova::Subscription::UI
