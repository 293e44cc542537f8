#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Animates nothing; its copies are plain animations.
// Keyword "random_eyes".
class Animation_random_eyes : public ScriptedAnimation {
  ENGINE_CLASS(Animation_random_eyes, ScriptedAnimation)

 public:
  Animation_random_eyes() { m_speedModifier = 1; }
};

}  // namespace Kestrova::ScriptedAnimations
