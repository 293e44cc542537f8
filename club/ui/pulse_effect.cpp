/*
 * Plays a single pulse as three chained tweens, each started by the completion of the one before.
 * The id of the latest tween tells whether a pulse is running, and a request made meanwhile is
 * ignored. Disabling cancels the current tween and puts the base scale back.
 */
#include "club/ui/pulse_effect.h"

#include "club/ui/looping_pulse_effect.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(PulseEffect);

void PulseEffect::Describe(engine::ComponentBuilder<PulseEffect>& d) {
  d.Field("maxScaleOffset", &PulseEffect::maxScaleOffset)
      .Field("minScaleOffset", &PulseEffect::minScaleOffset)
      .Field("scaleUpTimer", &PulseEffect::scaleUpTimer)
      .Field("scaleDownTimer", &PulseEffect::scaleDownTimer)
      .Field("resetScaleTimer", &PulseEffect::resetScaleTimer)
      .Method("DoPulseEffect", &PulseEffect::DoPulseEffect);
}

void PulseEffect::OnCreate() {
  // Read before OnEnabled first writes this value to the transform.
  initialScale = transform().localScale();
  if (auto* loop = GetComponent<LoopingPulseEffect>()) loopingPulseEffect = loop->HandleAs<LoopingPulseEffect>();
}

void PulseEffect::OnEnabled() { transform().SetLocalScale(initialScale); }

void PulseEffect::OnDisabled() {
  engine::TweenModule::Cancel(animationID);
  animationID = -1;
  transform().SetLocalScale(initialScale);
}

// A flat z scale would make the element vanish under some renderers: keep it just above zero.
void PulseEffect::OnFrame() {
  const engine::Vector3& scale = transform().localScale();
  if (scale.z <= 0) transform().SetLocalScale(engine::Vector3(scale.x, scale.y, 0.01f));
}

bool PulseEffect::Active() const { return animationID != -1 && engine::TweenModule::IsTweening(animationID); }

void PulseEffect::DoPulseEffect() {
  if (!object().activeInHierarchy() || !isActiveAndEnabled() || Active()) return;
  // Two tweens would otherwise compete for the same scale. This comes after the guards, so an
  // ignored request leaves the loop running.
  if (LoopingPulseEffect* loop = loopingPulseEffect.get()) loop->Cancel();
  // With the default fields the scale goes from 1 to 1.05, 0.95 and back to 1, in 0.1 s each.
  ScaleTo(initialScale + maxScaleOffset, scaleUpTimer, 0);
}

// Steps 0 (up), 1 (down) and 2 (back); each starts only while the object is still shown.
void PulseEffect::ScaleTo(const engine::Vector3& to, float time, int step) {
  if (!object().activeInHierarchy()) return;
  engine::Tween& tween = engine::TweenModule::Scale(object(), to, time).SetEase(engine::Ease::InOutQuad);
  animationID = tween.id();
  // The last step gets no callback, so the chain ends and Active turns false once its tween is
  // done.
  if (step == 2) return;
  tween.OnComplete([this, self = HandleAs<PulseEffect>(), step] {
    // The component may have been destroyed while the tween ran.
    if (!self) return;
    if (step == 0)
      ScaleTo(initialScale - minScaleOffset, scaleDownTimer, 1);
    else
      ScaleTo(initialScale, resetScaleTimer, 2);
  });
}

}  // namespace Kestrova::Subscription::UI
