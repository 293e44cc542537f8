#pragma once

#include "engine/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace Kestrova::Subscription::UI {

// While enabled, its element hops from `downPosition` to `upPosition` and back, then rests for
// `cooldown` seconds, and again; the first hop comes `initialDelay` after the enable.
class BounceUpAnimation : public engine::Component {
  ENGINE_CLASS(BounceUpAnimation, engine::Component)

 public:
  engine::AnimationCurve upCurve;
  engine::AnimationCurve downCurve;
  float upTime = 1;
  float downTime = 1;
  engine::Vector3 upPosition;
  engine::Vector3 downPosition;
  float cooldown = 7;
  float initialDelay = 0;
  int animationID = -1;

  static void Describe(engine::ComponentBuilder<BounceUpAnimation>& d);

  void Bounce();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int Move(const engine::Vector3& to, float time, const engine::AnimationCurve& curve, bool thenBack);
};

}  // namespace Kestrova::Subscription::UI
