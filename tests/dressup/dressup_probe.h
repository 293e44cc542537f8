#pragma once

#include <limits>

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// The dress-up tests' animation kind: moves its object by direction x progress, and reports a
// percentage the test sets (`reported`) in place of its own when one is set.
class Animation_dressup_probe : public ScriptedAnimation {
  ENGINE_CLASS(Animation_dressup_probe, ScriptedAnimation)

 public:
  static constexpr int kOwn = std::numeric_limits<int>::min();
  int reported = kOwn;

  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_dressup_probe>(); }
  int completedPercentage() const override {
    return reported == kOwn ? ScriptedAnimation::completedPercentage() : reported;
  }
  void PlayCurrentFrame(float) override {
    const auto& d = settings()->direction();
    if (d.x != 0 || d.y != 0)
      progress()->SetPosition(engine::Vector3(d.x * progress()->real(), d.y * progress()->real(), 0));
  }
};

}  // namespace Kestrova::ScriptedAnimations
