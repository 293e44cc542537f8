#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// A component that the "hide" kind leaves enabled on the object it hides (the lane runner's road
// objects).
class KeptEnabledByHide {
 public:
  virtual ~KeptEnabledByHide() = default;
};

// Hides the object (or, inverted, shows it) once its delay has run out: the alpha, its children and its
// scripted components, then ends the cycle.
// Keyword "hide".
class Animation_hide : public ScriptedAnimation {
  ENGINE_CLASS(Animation_hide, ScriptedAnimation)

 public:
  Animation_hide() { m_speedModifier = 100; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_hide>(); }
  void Preheat() override;
  void PlayCurrentFrame(float deltaTime) override;
  // Activates or deactivates the children, the scripted components and a mesh renderer.
  void SetActive(bool active);
};

}  // namespace Kestrova::ScriptedAnimations
