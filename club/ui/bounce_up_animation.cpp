/*
 * Runs an endless hop as a chain of callbacks: Bounce starts the upward tween, its end starts the
 * downward one, and the end of that schedules Bounce again after the cooldown. animationID follows
 * the tween in progress so that a disable or a new Bounce can cancel it.
 */
#include "club/ui/bounce_up_animation.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(BounceUpAnimation);

void BounceUpAnimation::Describe(engine::ComponentBuilder<BounceUpAnimation>& d) {
  d.Field("upCurve", &BounceUpAnimation::upCurve)
      .Field("downCurve", &BounceUpAnimation::downCurve)
      .Field("upTime", &BounceUpAnimation::upTime)
      .Field("downTime", &BounceUpAnimation::downTime)
      .Field("upPosition", &BounceUpAnimation::upPosition)
      .Field("downPosition", &BounceUpAnimation::downPosition)
      .Field("cooldown", &BounceUpAnimation::cooldown)
      .Field("initialDelay", &BounceUpAnimation::initialDelay)
      .Method("Bounce", &BounceUpAnimation::Bounce);
}

void BounceUpAnimation::OnEnabled() {
  // Starts from the low position, even if the last disable came in mid-hop.
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(engine::Vector2(downPosition.x, downPosition.y));
  Invoke("Bounce", initialDelay);
}

void BounceUpAnimation::OnDisabled() {
  engine::TweenModule::Cancel(animationID);
  animationID = -1;
  // Between hops no tween runs and only this pending call keeps the cycle alive.
  CancelInvoke("Bounce");
}

void BounceUpAnimation::Bounce() {
  // Scene data can call Bounce by name, even while the component is inactive.
  if (!isActiveAndEnabled()) return;
  // A call during a hop replaces the running tween instead of adding a second one.
  engine::TweenModule::Cancel(animationID);
  animationID = Move(upPosition, upTime, upCurve, true);
}

// A curve without keys eases linearly.
int BounceUpAnimation::Move(const engine::Vector3& to, float time, const engine::AnimationCurve& curve, bool thenBack) {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (!rect) return -1;
  engine::Handle<engine::RectTransform> target = rect->HandleAs<engine::RectTransform>();
  engine::Tween& tween = engine::TweenModule::MoveAnchored(
      object(), [target] { return target ? target->anchoredPosition() : engine::Vector2(); },
      [target](engine::Vector2 p) {
        if (target) target->SetAnchoredPosition(p);
      },
      engine::Vector2(to.x, to.y), time);
  if (curve.length() > 0) tween.SetEase(curve);
  // With the default times a full cycle lasts 1 + 1 + 7 = 9 seconds.
  tween.OnComplete([this, self = HandleAs<BounceUpAnimation>(), thenBack] {
    if (!self) return;
    if (thenBack)
      animationID = Move(downPosition, downTime, downCurve, false);
    else
      Invoke("Bounce", cooldown);
  });
  return tween.id();
}

}  // namespace Kestrova::Subscription::UI
