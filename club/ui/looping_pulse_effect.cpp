/*
 * Pulses an object's scale by chaining tweens: the completion callback of each step starts the
 * opposite step. The methods share the id of the latest tween, through which a step can be
 * cancelled or checked. Enabling only restores the base scale, so the loop begins with a call to
 * DoLoopingPulseEffect; disabling cancels it and snaps back to the base.
 */
#include "club/ui/looping_pulse_effect.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(LoopingPulseEffect);

void LoopingPulseEffect::Describe(engine::ComponentBuilder<LoopingPulseEffect>& d) {
  d.Field("maxScaleOffset", &LoopingPulseEffect::maxScaleOffset)
      .Field("minScaleOffset", &LoopingPulseEffect::minScaleOffset)
      .Field("scaleUpTimer", &LoopingPulseEffect::scaleUpTimer)
      .Field("scaleDownTimer", &LoopingPulseEffect::scaleDownTimer)
      .Field("initialScale", &LoopingPulseEffect::initialScale)
      .Method("DoLoopingPulseEffect", &LoopingPulseEffect::DoLoopingPulseEffect)
      .Method("Stop", &LoopingPulseEffect::Stop);
}

void LoopingPulseEffect::Setup(const engine::Vector3& maxOffset, const engine::Vector3& minOffset, float upTime,
                               float downTime, const engine::Vector3& baseScale) {
  maxScaleOffset = maxOffset;
  minScaleOffset = minOffset;
  scaleUpTimer = upTime;
  scaleDownTimer = downTime;
  initialScale = baseScale;
}

void LoopingPulseEffect::OnEnabled() { transform().SetLocalScale(initialScale); }

void LoopingPulseEffect::OnDisabled() {
  Cancel();
  transform().SetLocalScale(initialScale);
}

bool LoopingPulseEffect::Active() const { return animationID != -1 && engine::TweenModule::IsTweening(animationID); }

void LoopingPulseEffect::Cancel() {
  engine::TweenModule::Cancel(animationID);
  animationID = -1;
}

bool LoopingPulseEffect::Running() const { return object().activeInHierarchy() && isActiveAndEnabled(); }

void LoopingPulseEffect::DoLoopingPulseEffect() {
  if (!Running()) return;
  // Without this, a second call would start another chain competing for the same scale.
  Cancel();
  Step(true);
}

void LoopingPulseEffect::Step(bool up) {
  if (!Running()) return;
  // With the default fields, up goes to 1.05 in 0.3 s and down to 0.95 in 0.2 s, passing the base
  // without resting there.
  const engine::Vector3 to = up ? initialScale + maxScaleOffset : initialScale - minScaleOffset;
  engine::Tween& tween = engine::TweenModule::Scale(object(), to, up ? scaleUpTimer : scaleDownTimer)
                             .SetEase(engine::Ease::InOutSine)
                             .OnComplete([this, self = HandleAs<LoopingPulseEffect>(), up] {
                               // The handle is tested first because the component may be gone when
                               // the tween completes.
                               if (self) Step(!up);
                             });
  animationID = tween.id();
}

void LoopingPulseEffect::Stop() {
  Cancel();
  // This tween has no completion callback, so the chain ends here; Active still reports it until
  // it finishes.
  animationID = engine::TweenModule::Scale(object(), initialScale, scaleUpTimer).SetEase(engine::Ease::InOutSine).id();
}

}  // namespace Kestrova::Subscription::UI
