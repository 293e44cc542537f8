#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"

namespace Kestrova::Subscription::UI {

class LoopingPulseEffect;

// One attention pulse on demand: up by `maxScaleOffset`, down below the base by `minScaleOffset`,
// back to exactly the base scale. It stops a looping pulse on the same object for good.
class PulseEffect : public engine::Component {
  ENGINE_CLASS(PulseEffect, engine::Component)

 public:
  engine::Vector3 maxScaleOffset{0.05f, 0.05f, 0};
  engine::Vector3 minScaleOffset{0.05f, 0.05f, 0};
  float scaleUpTimer = 0.1f;
  float scaleDownTimer = 0.1f;
  float resetScaleTimer = 0.1f;
  engine::Vector3 initialScale{1, 1, 1};
  int animationID = -1;
  engine::Handle<LoopingPulseEffect> loopingPulseEffect;

  static void Describe(engine::ComponentBuilder<PulseEffect>& d);

  void DoPulseEffect();
  float ScaleUpTimer() const { return scaleUpTimer; }
  float ScaleDownTimer() const { return scaleDownTimer; }
  float ResetScaleTimer() const { return resetScaleTimer; }
  bool Active() const;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void ScaleTo(const engine::Vector3& to, float time, int step);
};

}  // namespace Kestrova::Subscription::UI
