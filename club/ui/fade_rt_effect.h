#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Fades the colour of the graphic on `objectToFade` from one colour to another after a delay.
class FadeRTEffect : public engine::Component {
  ENGINE_CLASS(FadeRTEffect, engine::Component)

 public:
  engine::Handle<engine::RectTransform> objectToFade;
  float initialDelay = 0.25f;
  float overTime = 0.5f;
  engine::AnimationCurve fadeCurve;
  engine::Color startingColor{0, 0, 0, 0};
  engine::Color endingColor{0, 0, 0, 1};
  int animationID = -1;

  static void Describe(engine::ComponentBuilder<FadeRTEffect>& d);

  void PerformFade();
  void PerformFade(const engine::Color& starting, const engine::Color& ending, float time, float delay);
  void Cancel();

 protected:
  void OnDisabled() override { Cancel(); }
};

}  // namespace Kestrova::Subscription::UI
