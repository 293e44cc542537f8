#pragma once

#include "engine/component.h"
#include "engine/math/vector3.h"

namespace Kestrova::Subscription::UI {

// A pulse that repeats: up by `maxScaleOffset`, down below the base by `minScaleOffset`, and again,
// while the object is shown and the component enabled.
class LoopingPulseEffect : public engine::Component {
  ENGINE_CLASS(LoopingPulseEffect, engine::Component)

 public:
  engine::Vector3 maxScaleOffset{0.05f, 0.05f, 0};
  engine::Vector3 minScaleOffset{0.05f, 0.05f, 0};
  float scaleUpTimer = 0.3f;
  float scaleDownTimer = 0.2f;
  engine::Vector3 initialScale{1, 1, 1};
  int animationID = -1;

  static void Describe(engine::ComponentBuilder<LoopingPulseEffect>& d);

  void Setup(const engine::Vector3& maxOffset, const engine::Vector3& minOffset, float upTime, float downTime,
             const engine::Vector3& baseScale);
  void DoLoopingPulseEffect();
  // Stops the loop and scales back to the base.
  void Stop();
  // Stops the running step where it is.
  void Cancel();
  bool Active() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Step(bool up);
  bool Running() const;
};

}  // namespace Kestrova::Subscription::UI
